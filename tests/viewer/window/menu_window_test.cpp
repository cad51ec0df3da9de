// The main menu in a window: drawn where the layout says, and played by clicks.
#include "window_fixture.h"

namespace viewer {
namespace {

// The sky behind the menu, as cleared.
bool isSky(Pixel p) {
  // A channel may be off by 0.03, about 7 of 255 steps, which leaves room for rounding in the
  // picture.
  return std::abs(p.r - 0.58f) < 0.03f && std::abs(p.g - 0.74f) < 0.03f &&
         std::abs(p.b - 0.92f) < 0.03f;
}
// Blue must lead red by 0.4 and red stay under 0.35; the sky, with red near 0.58, fails both.
bool isButtonBlue(Pixel p) {
  return p.b > 0.6f && p.b > p.r + 0.4f && p.r < 0.35f;
}

class MenuWindow : public WindowTest {
 protected:
  void SetUp() override {
    // No daily reward waiting: the main menu alone.
    world.store().setString("lastClaimedTime", "2026-01-01T00:00:00Z");
    world.store().setInt("GDPRShown", 1);
    world.scenes().load("Menu");
    frames(3);
  }
};

TEST_F(MenuWindow, ButtonsAreDrawnWhereTheLayoutSays) {
  const std::vector<uint8_t> shot = screenshot();
  int buttons = 0;
  for (const DrawnWidget& w : viewer.layout()) {
    if (w.kind != WidgetKind::Button || !w.path.starts_with("/Canvas/MainMenu/")) continue;
    ++buttons;
    const float area = w.rect.w * w.rect.h;
    EXPECT_GT(count(shot, w.rect, isButtonBlue), area * 0.5f) << w.path;
    // A single sky-coloured pixel inside the rectangle would mean that the button does not fill
    // it.
    EXPECT_EQ(count(shot, w.rect, isSky), 0) << w.path;
  }
  EXPECT_GE(buttons, 3);
  const Rect play = widget("/Canvas/MainMenu/PlayButton").rect;
  // A strip as high as the button, from the window's left edge to 200 pixels short of it.
  const Rect left{0, play.y, play.x - 200, play.h};
  EXPECT_EQ(count(shot, left, isButtonBlue), 0) << "nothing blue beside the column";
}

TEST_F(MenuWindow, AClickOnPlayBringsTheCharacterSelection) {
  // Absent beforehand, so that its later appearance can be put down to the click.
  ASSERT_EQ(world.findActiveObject("CharacterSelection"), nullptr);
  click(widget("/Canvas/MainMenu/PlayButton").rect.centre());
  // 120 frames of 1/60 s give it two seconds.
  EXPECT_TRUE(framesUntilActive("CharacterSelection", 120));
}

TEST_F(MenuWindow, AClickBesideAButtonTapsNothing) {
  const Rect play = widget("/Canvas/MainMenu/PlayButton").rect;
  click({play.x - 150, play.y + play.h / 2});
  frames(30);
  EXPECT_EQ(world.findActiveObject("CharacterSelection"), nullptr);
}

}  // namespace
}  // namespace viewer
