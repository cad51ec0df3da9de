// The gameplay controller where a scenario would be clumsy: the loading bar's single-precision
// percentages, the level table's edges, the typewriter's letters.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/assets.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "engine/widgets/fill_image.h"
#include "engine/widgets/text_label.h"
#include "gameplay/game_manager.h"
#include "platform/rig/axis_provider.h"
#include "tests/gameplay/gameplay_world.h"

namespace gameplay {
namespace {

using engine::TextLabel;
using engine::World;

// A controller with only what a test gives it, kept across scene changes (it is made
// before any scene is loaded).
// The error lines the game wrote to the debug log.
std::vector<std::string> errorsLogged(World& world) {
  std::vector<std::string> out;
  for (const engine::Log::Line& line : world.log().lines()) {
    if (line.level == engine::Log::Level::Error) out.push_back(line.text);
  }
  return out;
}

struct ControllerTest : testing::Test {
  World world{gameplayContent()};
  GameManager& manager = world.createObject("GameManager").add<GameManager>();

  TextLabel& label(const char* name) { return world.createObject(name).add<TextLabel>(); }
};

TEST_F(ControllerTest, TheLoadingBarClimbsAStepAFrameAndShowsTheTruncatedFloatPercentage) {
  manager.loadingCanvas = &world.createObject("Loading");
  manager.loadingCanvas->setActive(false);
  manager.loadingFiller = &world.createObject("Filler").add<engine::FillImage>();
  manager.percentText = &label("Percent");
  world.step();
  world.clock().setTimeScale(0.0f);  // a pause does not hold the bar

  manager.startSequence(manager.Loading("Menu"));
  EXPECT_TRUE(manager.loadingCanvas->activeSelf());
  std::vector<std::string> shown{manager.percentText->text};
  while (world.scenes().activeScene() == nullptr && shown.size() < 200) {
    world.step();
    shown.push_back(manager.percentText->text);
  }
  // The frame that shows 99 % lets the scene in; it is active at the end of that frame.
  ASSERT_EQ(shown.size(), 100u);
  EXPECT_EQ(world.scenes().activeScene()->name(), "Menu");
  for (size_t step = 0; step < shown.size(); ++step) {
    const bool below = step == 53 || step == 59;  // 0.53f * 100 is just under 53
    EXPECT_EQ(shown[step], std::to_string(below ? step - 1 : step) + " %") << "step " << step;
  }
  EXPECT_FLOAT_EQ(manager.loadingFiller->fill(), 0.99f);
}

TEST_F(ControllerTest, AStoredLevelOutsideTheTableIsAContentErrorAndTheNearestEntryIsPlayed) {
  struct Case {
    const char* table;
    int level;
    int goal;
    const char* logged;  // empty: nothing
  };
  const Case cases[] = {
      {"Short", 1, 200, ""},
      {"Short", 2, 300, ""},
      {"Short", 7, 300,
       "level table \"Short\" has 3 entries (levels 0 to 2); stored \"Level\" 7 is outside it, "
       "playing level 2"},
      {"Short", -1, 100, "stored \"Level\" -1 is outside it, playing level 0"},
      {"Empty", 1, 0, "level table \"Empty\" has no entries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.level));
    World fresh(gameplayContent());
    fresh.store().setInt("Level", c.level);
    GameManager& controller = fresh.createObject("GameManager").add<GameManager>();
    controller.levelData = &fresh.assets().get<LevelDataSO>(c.table);
    controller.pointsText = &fresh.createObject("Points").add<TextLabel>();
    fresh.step();
    EXPECT_EQ(controller.currentLevel, c.level);
    EXPECT_EQ(controller.goal(), c.goal);
    EXPECT_EQ(controller.pointsText->text, "0 / " + std::to_string(c.goal));
    const std::vector<std::string> errors = errorsLogged(fresh);
    if (std::string(c.logged).empty()) {
      EXPECT_TRUE(errors.empty());
    } else {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_THAT(errors[0], testing::HasSubstr(c.logged));
    }
  }
}

TEST_F(ControllerTest, TheTypewriterTypesWholeLettersAndTagsOneStepEvery005GameSeconds) {
  TextLabel& out = label("Objective");
  out.text = "old";
  manager.startSequence(manager.Typer("Zü<b>r</b>", &out));
  EXPECT_EQ(out.text, "Z");
  steps(world, 3);
  EXPECT_EQ(out.text, "Zü");
  steps(world, 3);
  EXPECT_EQ(out.text, "Zü<b>r</b>");
  world.destroy(out.sceneObject());
  steps(world, 6);  // a label gone mid-typing ends the typing quietly
  EXPECT_TRUE(errorsLogged(world).empty());
}

TEST_F(ControllerTest, OnceStartedItFeedsTheCameraRigTheTouchAxesEvenAfterItIsGone) {
  EXPECT_FALSE(world.statics<platform::AxisHook>().provider);
  world.step();
  EXPECT_TRUE(world.statics<platform::AxisHook>().provider);
  world.input().setAxis("Mouse X", 0.25f);
  EXPECT_FLOAT_EQ(platform::rigAxis(world, "Mouse X"), 0.25f);
  world.destroy(manager.sceneObject());
  EXPECT_FLOAT_EQ(platform::rigAxis(world, "Mouse X"), 0.25f);
}

}  // namespace
}  // namespace gameplay
