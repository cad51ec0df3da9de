// A level in a window: the robot in the middle of the view, the interface around it, and a
// form switch from the keyboard.
#include "combat/weapon_shooter.h"
#include "window_fixture.h"

namespace viewer {
namespace {

// The robot's blue and the car's orange, lit or in shade; the health bar's green; text.
bool isRobot(Pixel p) {
  return p.r < 0.3f && p.b > 0.4f && p.b > p.r + 0.25f && p.b > p.g + 0.2f;
}
bool isCar(Pixel p) {
  return p.r > 0.5f && p.g > 0.2f && p.g < 0.6f && p.b < 0.2f && p.r > p.g + 0.25f;
}
bool isHealthGreen(Pixel p) {
  return p.g > 0.7f && p.r < 0.4f && p.b < 0.45f;
}
bool isWhite(Pixel p) {
  return p.r > 0.85f && p.g > 0.85f && p.b > 0.85f;
}

// The middle of the view, where the follow camera keeps its form.
constexpr Rect kMiddle{440, 160, 400, 400};

class GameplayWindow : public WindowTest {
 protected:
  void SetUp() override {
    world.store().setInt("Mode", 1);
    world.store().setInt("Level", 1);
    world.scenes().load("Gameplay");
    frames(2);
    world.raisePointer(*world.findActiveObject("OkButton"), engine::World::PointerEvent::Click);
    frames(30);
  }
};

TEST_F(GameplayWindow, TheRobotIsInTheMiddleWithHealthAndPointsAtTheTop) {
  const std::vector<uint8_t> shot = screenshot();
  EXPECT_GT(count(shot, kMiddle, isRobot), 2000);
  const DrawnWidget& health = widget("/GameManager/Canvas/GeneralCanvas/HealthBar/Fill");
  EXPECT_GT(count(shot, health.rect, isHealthGreen), health.rect.w * health.rect.h * 0.6f);
  EXPECT_LT(health.rect.y, 100) << "at the top";
  const DrawnWidget& points = widget("/GameManager/Canvas/GeneralCanvas/PointsText");
  EXPECT_NE(points.text.find("150"), std::string::npos) << points.text;
  EXPECT_GT(count(shot, points.rect, isWhite), 50) << "the points are written";
  const DrawnWidget& fire = widget("/GameManager/Canvas/RobotCanvas/FireButton");
  EXPECT_GT(fire.rect.x, 900);
  EXPECT_GT(fire.rect.y, 450) << "fire at the bottom right";
}

TEST_F(GameplayWindow, TheCarKeyTurnsTheRobotIntoTheCarOnScreen) {
  key(SDLK_2);
  frames(60);
  const std::vector<uint8_t> shot = screenshot();
  EXPECT_GT(count(shot, kMiddle, isCar), 2000);
  EXPECT_LT(count(shot, kMiddle, isRobot), 200) << "the robot is gone";
  EXPECT_EQ(widget("/GameManager/Canvas/CarCanvas/RobotButton").kind, WidgetKind::Button);
}

TEST_F(GameplayWindow, SpaceHoldsFireWhilePressed) {
  auto* shooter = world.findActiveObject("FireButton")->find<combat::WeaponShooter>();
  ASSERT_NE(shooter, nullptr);
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_SPACE;
  SDL_PushEvent(&event);
  frames(10);
  EXPECT_TRUE(shooter->shoot);
  event.type = SDL_KEYUP;
  SDL_PushEvent(&event);
  frames(1);
  EXPECT_FALSE(shooter->shoot);
}

}  // namespace
}  // namespace viewer
