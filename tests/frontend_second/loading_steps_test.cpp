#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "engine/widgets/fill_image.h"
#include "engine/widgets/text_label.h"
#include "frontend_second/loading_steps.h"
#include "frontend_second/main_menu.h"
#include "frontend_second/splash_screen.h"
#include "tests/rewards/game_world.h"

namespace frontend_second {
namespace {

// The labels the steps 0..last show: their own figure, except the two that single-precision
// arithmetic takes one below.
std::vector<std::string> expectedLabels(int last) {
  std::vector<std::string> labels;
  for (int i = 0; i <= last; ++i) {
    labels.push_back(std::to_string(i == 53 || i == 59 ? i - 1 : i) + " %");
  }
  return labels;
}

struct SecondBuild : testing::Test {
  engine::World world{[] {
    engine::WorldConfig config = gametest::gameConfig();
    config.build = "second";
    return config;
  }()};
};

// Every frame of the splash: one step a frame, and the menu only with the step showing 99.
TEST_F(SecondBuild, SplashStepsThroughEveryLabelBeforeTheMenuActivates) {
  world.scenes().load("Splash");
  world.step();
  const SplashScreen& splash = *world.findFirst<SplashScreen>();
  const engine::Ref<engine::TextLabel> label = splash.percentText;
  std::vector<std::string> shown;
  while (label && shown.size() < 200) {
    shown.push_back(label->text);
    EXPECT_EQ(world.scenes().activeScene()->name(), "Splash") << shown.back();
    world.step();
  }
  // The step that shows 99 runs in the frame at whose end the menu activates.
  EXPECT_EQ(shown, expectedLabels(98));
  EXPECT_EQ(world.scenes().activeScene()->name(), "Menu");
}

TEST_F(SecondBuild, ScreenSwitchShowsOneHundredOnlyAtItsLastStepThenRests) {
  world.scenes().load("Menu");
  world.step();
  MainMenu& menu = *world.instance<MainMenu>();
  engine::SceneObject& overlay = *menu.loadingScreen;
  menu.OnNext();
  std::vector<std::string> shown;
  while (shown.size() < 300 && (shown.empty() || shown.back() != "100 %")) {
    shown.push_back(menu.percentText->text);
    world.step();
  }
  EXPECT_EQ(shown, expectedLabels(100));
  EXPECT_TRUE(overlay.activeSelf());
  gametest::advance(world, 0.95);
  EXPECT_TRUE(menu.sceneObject().activeSelf());
  gametest::advance(world, 0.1);
  EXPECT_FALSE(menu.sceneObject().activeSelf());
  EXPECT_FALSE(overlay.activeSelf());
  EXPECT_TRUE(menu.screen->nextScreen->activeSelf());
}

// However often the main menu is shown again, one cutscene copy stands at its place.
TEST_F(SecondBuild, MainMenuHoldsOneCutsceneCopyAtATime) {
  world.scenes().load("Menu");
  world.step();
  MainMenu& menu = *world.instance<MainMenu>();
  auto copies = [&] {
    int n = 0;
    for (const engine::SceneObject* object : world.objectsInOrder()) {
      n += object->name() == "Cutscene" && !object->isDestroyed() ? 1 : 0;
    }
    return n;
  };
  const engine::SceneObject* first = menu.spawnnedCutsc.get();
  for (int i = 0; i < 3; ++i) {
    menu.sceneObject().setActive(false);
    EXPECT_EQ(copies(), 0);
    menu.sceneObject().setActive(true);
    world.step();
    EXPECT_EQ(copies(), 1);
  }
  EXPECT_NE(menu.spawnnedCutsc.get(), first);
  EXPECT_EQ(menu.spawnnedCutsc->position(), menu.cutscenePos->position());
}

}  // namespace
}  // namespace frontend_second
