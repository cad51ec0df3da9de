/*
 * Builds small widget trees under one canvas, lays them out for a fixed window and checks the
 * resulting flat list of drawn widgets. Each widget is found by its scene path, and the same list
 * then answers which button a tap hits and supplies the text dump. A layout is a snapshot, so a
 * test that changes the scene lays it out again.
 */
#include "viewer/interface_layout.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/widget_layout.h"
#include "engine/widgets/button.h"
#include "engine/widgets/panels.h"
#include "engine/widgets/text_label.h"

namespace viewer {
namespace {

using engine::SceneObject;

constexpr glm::vec2 kWindow{1280, 720};

class InterfaceLayout : public ::testing::Test {
 protected:
  SceneObject& screen(const char* name) { return world.createObject(name, &canvas); }
  // Neither label nor layout is added, so the caption comes from the object's name and the size
  // from the defaults.
  SceneObject& button(const char* name, SceneObject& parent) {
    SceneObject& o = world.createObject(name, &parent);
    o.add<engine::Button>();
    return o;
  }
  // The reference points into the given list, so it must not outlive it. An undrawn path throws,
  // which fails the test with that path in the message.
  const DrawnWidget& drawn(const std::vector<DrawnWidget>& all, const std::string& path) {
    for (const DrawnWidget& w : all) {
      if (w.path == path) return w;
    }
    throw std::runtime_error(path + " is not drawn");
  }

  // Must stay declared before canvas, whose initialiser creates an object in it.
  engine::World world;
  SceneObject& canvas = [this]() -> SceneObject& {
    SceneObject& c = world.createObject("Canvas");
    c.add<engine::Canvas>();
    return c;
  }();
};

TEST_F(InterfaceLayout, APanelsWidgetsStandInACentredColumnInTheirOrder) {
  SceneObject& menu = screen("Menu");
  world.createObject("Title", &menu).add<engine::TextLabel>().text = "<b>MECHSHIFT</b>";
  button("PlayButton", menu);
  button("ExitButton", menu);
  button("Hidden", menu).setActive(false);
  const auto all = layOutInterface(world, kWindow);

  const DrawnWidget& title = drawn(all, "/Canvas/Menu/Title");
  const DrawnWidget& play = drawn(all, "/Canvas/Menu/PlayButton");
  const DrawnWidget& exit = drawn(all, "/Canvas/Menu/ExitButton");
  // The style tags are gone from the drawn text.
  EXPECT_EQ(title.text, "MECHSHIFT");
  EXPECT_EQ(play.text, "PLAY");
  EXPECT_LT(title.rect.y + title.rect.h, play.rect.y);
  EXPECT_LT(play.rect.y + play.rect.h, exit.rect.y);
  EXPECT_FLOAT_EQ(play.rect.centre().x, kWindow.x / 2);
  const float top = title.rect.y, bottom = exit.rect.y + exit.rect.h;
  // The space above the first widget equals the space below the last, within a pixel.
  EXPECT_NEAR(top, kWindow.y - bottom, 1.0f) << "the column is centred";
  EXPECT_EQ(drawn(all, "/Canvas/Menu").kind, WidgetKind::Panel);
  for (const DrawnWidget& w : all) EXPECT_NE(w.path, "/Canvas/Menu/Hidden");
}

TEST_F(InterfaceLayout, ALayoutAnchorsAnElementToItsCorner) {
  SceneObject& hud = screen("Hud");
  SceneObject& fire = button("FireButton", hud);
  auto& layout = fire.add<engine::WidgetLayout>();
  // Anchor 1, 1 is the bottom right corner, and the margin is measured inwards from it.
  layout.anchor = {1, 1};
  layout.size = {200, 200};
  layout.margin = {40, 40};
  layout.key = "Space";
  const auto all = layOutInterface(world, kWindow);
  const DrawnWidget& w = drawn(all, "/Canvas/Hud/FireButton");
  // Sizes are written for a height of 1080. At 720 the scale is 2/3, so the margin of 40 becomes
  // 26.67, the right edge lies at 1253.33 and the width is 133.33.
  const float scale = kWindow.y / 1080.0f;
  EXPECT_NEAR(w.rect.x + w.rect.w, kWindow.x - 40 * scale, 0.01f);
  EXPECT_NEAR(w.rect.y + w.rect.h, kWindow.y - 40 * scale, 0.01f);
  EXPECT_NEAR(w.rect.w, 200 * scale, 0.01f);
  EXPECT_EQ(w.key, "Space");
}

TEST_F(InterfaceLayout, AFadersAlphaAndLockReachEverythingUnderIt) {
  SceneObject& dialog = screen("Dialog");
  auto& fader = dialog.add<engine::GroupFader>();
  fader.setAlpha(0.25f);
  fader.interactable = false;
  button("YesButton", dialog);
  SceneObject& off = button("OffButton", screen("Other"));
  // Here the button itself is locked and no fader is involved, so both ways of locking are
  // covered.
  off.find<engine::Button>()->interactable = false;
  const auto all = layOutInterface(world, kWindow);
  const DrawnWidget& yes = drawn(all, "/Canvas/Dialog/YesButton");
  EXPECT_FLOAT_EQ(yes.alpha, 0.25f);
  EXPECT_FALSE(yes.interactable);
  EXPECT_FALSE(drawn(all, "/Canvas/Other/OffButton").interactable);
  // A disabled fader no longer counts, so the alpha returns to 1.
  fader.setEnabled(false);
  EXPECT_FLOAT_EQ(drawn(layOutInterface(world, kWindow), "/Canvas/Dialog/YesButton").alpha, 1.0f);
}

TEST_F(InterfaceLayout, ATapReachesTheTopmostButtonUnlessAPanelCoversIt) {
  button("PlayButton", screen("Menu"));
  const auto menuOnly = layOutInterface(world, kWindow);
  // Taken while only the menu is shown, so the same point can be tapped again once something
  // covers it.
  const glm::vec2 centre = drawn(menuOnly, "/Canvas/Menu/PlayButton").rect.centre();
  ASSERT_NE(buttonAt(menuOnly, centre), nullptr);
  EXPECT_EQ(buttonAt(menuOnly, centre)->path, "/Canvas/Menu/PlayButton");
  EXPECT_EQ(buttonAt(menuOnly, {1, 1}), nullptr);

  // Created after the menu, so it lies on top. It has no button, yet it must keep the tap from the
  // one beneath.
  SceneObject& loading = screen("Loading");
  world.createObject("Text", &loading).add<engine::TextLabel>().text = "Loading...";
  EXPECT_EQ(buttonAt(layOutInterface(world, kWindow), centre), nullptr);
}

TEST_F(InterfaceLayout, TheDumpNamesEachWidgetsPathKindAndRectangle) {
  button("PlayButton", screen("Menu"));
  const std::string dump = describeLayout(layOutInterface(world, kWindow));
  EXPECT_NE(dump.find("/Canvas/Menu panel "), std::string::npos) << dump;
  // A lone 280 by 56 button is centred in the window: (1280 - 280) / 2 = 500 and (720 - 56) / 2 =
  // 332.
  EXPECT_NE(dump.find("/Canvas/Menu/PlayButton button 500 332 280 56\n"), std::string::npos)
      << dump;
}

}  // namespace
}  // namespace viewer
