/*
 * Walks through mode and level selection: picking a mode, moving between panels behind a loading
 * overlay, and loading or refusing a level. Progress lives in the persistent store, which the
 * tests fill before opening the level panel and read after each pick. Activating that panel is
 * what reads the unlocked level and sets the lock icons, so a later change in the store shows only
 * after it is closed and opened again. Panel transitions take the one second set in the fixture,
 * and the tests advance slightly further.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "frontend/level_selection_script.h"
#include "frontend/mode_selection_script.h"
#include "tests/frontend/menu_world.h"

namespace frontend {
namespace {

using engine::SceneObject;
using engine::Slider;

// The mode and level panels of a menu, each with the overlay, bar and panels they name.
struct Selection : testing::Test, gametest::MenuWorld {
  engine::PersistentStore& store = world.store();
  SceneObject& canvas = world.createObject("Canvas");
  SceneObject& modePanel = panel("ModeSelection", true, &canvas);
  SceneObject& levelPanel = panel("LevelSelection", false, &canvas);
  SceneObject& previous = panel("CharacterSelection", false, &canvas);
  SceneObject& loading = panel("Loading", true, &canvas);
  SceneObject& lockDialog = panel("LockLevel", false, &canvas);
  SceneObject& tapToLoad = panel("TapToLoad", false, &loading);
  SceneObject& music = panel("Music", true, &canvas);
  SceneObject& caption = panel("LoadingText", true, &loading);
  Slider& bar = gametest::addTo<Slider>(world, "Bar", &loading);
  ModeSelectionScript& mode = modePanel.add<ModeSelectionScript>();
  // Declared last because addLevels uses the panels and the bar above, and members are built in
  // declaration order.
  LevelSelectionScript& levels;

  Selection() : levels(addLevels()) {
    loading.setActive(false);
    bar.setMax(100);
    mode.bgMusic = &music;
    mode.previousPanel = &previous;
    mode.loading = &loading;
    mode.loadingText = &caption;
    mode.tapToLoadButtonOpenWorld = &tapToLoad;
    mode.nextPanels = {&levelPanel};
    mode.timeToLoad = 1.0f;
    mode.loadingbar = &bar;
    mode.loadingPercentageText = &gametest::addTo<engine::TextLabel>(world, "Percent", &loading);
    // By now the fields of both scripts are filled. The level panel is still inactive, so its
    // script does not open with this step.
    world.step();
  }

  // Five level buttons, each with a caption (child 0) and a lock icon (child 1).
  LevelSelectionScript& addLevels() {
    auto& script = levelPanel.add<LevelSelectionScript>();
    for (int level = 1; level <= 5; ++level) {
      SceneObject& button = panel(("Level" + std::to_string(level)).c_str(), true, &levelPanel);
      // Creation order sets the child index: the lock has to come second, because the icons are
      // looked up as child 1.
      world.createObject("Caption", &button);
      world.createObject("Lock", &button);
      script.levelButton.emplace_back(&button.add<engine::Button>());
    }
    script.loading = &loading;
    script.lockLevelPanel = &lockDialog;
    script.previousPanel = &modePanel;
    script.loadingbar = &bar;
    script.timeToLoad = 1.0f;
    return script;
  }
  // One entry per level button, true where the lock icon shows. Entry 0 belongs to level 1.
  std::vector<bool> lockIcons() {
    std::vector<bool> shown;
    for (const auto& button : levels.levelButton)
      shown.push_back(button->sceneObject().child(1)->activeSelf());
    return shown;
  }
  // The icons are set during activation, so tests can check them without a step.
  void openLevels() { levelPanel.setActive(true); }
};

// Picking mode 0 only stores the number; the way into that mode goes through OpenWorldMode.
TEST_F(Selection, ModeZeroIsWrittenWithoutATransition) {
  mode.SelectMode(0);
  EXPECT_EQ(store.getInt("Mode", -1), 0);
  EXPECT_FALSE(loading.activeSelf());
  EXPECT_EQ(ads.adCounter, 0);
}

TEST_F(Selection, MissionPathLeadsToTheLevelSelection) {
  // A value left on the bar as if by an earlier transition; the run still has to end at 100.
  bar.setValue(70);
  mode.SelectMode(1);
  EXPECT_EQ(store.getInt("Mode"), 1);
  EXPECT_EQ(ads.adCounter, 1);
  EXPECT_TRUE(loading.activeSelf());
  EXPECT_EQ(mode.loadingPercentageText->text, " ");
  // Slightly more than timeToLoad, so the transition has finished and the panels have been
  // swapped.
  gametest::advance(world, 1.05);
  EXPECT_EQ(bar.value(), 100.0f);
  EXPECT_TRUE(levelPanel.activeSelf());
  EXPECT_FALSE(modePanel.activeSelf());
  EXPECT_FALSE(loading.activeSelf());
  EXPECT_EQ(mode.loadingPercentageText->text, " ");  // these transitions leave the label
}

TEST_F(Selection, OpenWorldPathEndsInATapToLoadButton) {
  mode.SelectMode(0);
  mode.OpenWorldMode();
  gametest::advance(world, 3.6);
  EXPECT_EQ(bar.value(), 100.0f);  // full after 3.5 s, resting until 4 s
  EXPECT_FALSE(tapToLoad.activeSelf());
  // This brings the time to 3.6 + 0.5 = 4.1 s, past the 4 s at which the button appears.
  gametest::advance(world, 0.5);
  EXPECT_TRUE(tapToLoad.activeSelf());
  EXPECT_TRUE(loading.activeSelf());  // the button sits over the overlay
  EXPECT_FALSE(music.activeSelf());
  EXPECT_FALSE(caption.activeSelf());
  EXPECT_FALSE(bar.sceneObject().activeSelf());
  EXPECT_EQ(plays("play"), 1u);

  mode.TapToLoadButton();
  // The fixture loads no scene, and the button only asks for one, so there is none until the next
  // steps.
  EXPECT_EQ(world.scenes().activeScene(), nullptr);
  gametest::steps(world, 2);  // one frame's wait, then at once
  EXPECT_EQ(world.scenes().activeScene()->name(), "OpenWorldMode");
}

// The way back takes the same timed transition as the way forward, so the previous panel shows
// only after it.
TEST_F(Selection, BackReturnsToThePreviousPanelAndAsksForAnInterstitial) {
  mode.BackButton();
  EXPECT_EQ(ads.adCounter, 1);
  gametest::advance(world, 1.05);
  EXPECT_TRUE(previous.activeSelf());
  EXPECT_FALSE(modePanel.activeSelf());
}

TEST_F(Selection, FirstVisitUnlocksLevelOne) {
  // The store holds no unlocked level yet, and opening the panel writes the first one.
  openLevels();
  EXPECT_EQ(store.getInt("UnlockedLevel"), 1);
  EXPECT_EQ(store.getString("1"), "1 0");
  EXPECT_EQ(lockIcons(), (std::vector<bool>{false, true, true, true, true}));
  EXPECT_EQ(levels.levelNum, 1);
}

// A saved level below 1 would lock every level for good.
TEST_F(Selection, ASavedUnlockedLevelBelowOneReadsAsOne) {
  store.setInt("UnlockedLevel", -4);
  openLevels();
  // The corrected value is written back to the store, not just used for the icons.
  EXPECT_EQ(store.getInt("UnlockedLevel"), 1);
  EXPECT_EQ(lockIcons(), (std::vector<bool>{false, true, true, true, true}));
  EXPECT_TRUE(world.log().contains("\"UnlockedLevel\" -4 is below 1; it reads as 1"));
}

TEST_F(Selection, LockedPicksShowTheDialogAndUnlockedOnesLoad) {
  store.setInt("UnlockedLevel", 3);
  openLevels();
  // An icon shows where the level number is above the unlocked one, so with 3 unlocked only levels
  // 4 and 5 are locked.
  EXPECT_EQ(lockIcons(), (std::vector<bool>{false, false, false, true, true}));

  // A refused pick still leaves its number in the store; the next accepted pick overwrites it.
  levels.LoadLevel("4");
  EXPECT_EQ(store.getInt("Level"), 4);  // written before the lock test
  EXPECT_TRUE(lockDialog.activeSelf());
  EXPECT_FALSE(loading.activeSelf());
  levels.OkButtonClick();
  EXPECT_FALSE(lockDialog.activeSelf());

  levels.LoadLevel("3");
  EXPECT_EQ(store.getInt("Level"), 3);
  EXPECT_FALSE(lockDialog.activeSelf());
  EXPECT_TRUE(loading.activeSelf());
  // The load gains 0.225 a frame and its scene activates at 0.9, which four frames reach: 4 *
  // 0.225 = 0.9.
  gametest::steps(world, 4);
  EXPECT_EQ(world.scenes().activeScene()->name(), "GamePlay");
  EXPECT_EQ(ads.adCounter, 0);  // never an interstitial on level start
}

TEST_F(Selection, LevelNameThatIsNoNumberWritesNothing) {
  openLevels();
  // The whole string has to be a number. A lenient conversion such as atoi would take "3a" and "
  // 3" as 3. The names share one store, so a single wrong write would also fail the checks after
  // it.
  for (const char* name : {"three", "", "3a", " 3"}) {
    levels.LoadLevel(name);
    EXPECT_FALSE(store.hasKey("Level")) << name;
  }
  EXPECT_TRUE(
      world.log().contains("/Canvas/LevelSelection: LoadLevel: \"three\" is not a level number"));
  EXPECT_FALSE(loading.activeSelf());
}

// Each press raises the unlocked level by one, from 1 to 3 here, and sets the flag that the
// interface components watch to switch their controls off.
TEST_F(Selection, UnlockButtonOpensTheNextLevelAtOnce) {
  openLevels();
  levels.Unlocklevelbutton();
  levels.Unlocklevelbutton();
  EXPECT_EQ(store.getInt("UnlockedLevel"), 3);
  EXPECT_EQ(store.getInt("unlockleveladd"), 1);
  EXPECT_EQ(levels.unlockLevelNum, 3);
  // isLocked takes the level number, counted from 1, and follows the new value at once, while the
  // icons wait for the next opening.
  EXPECT_FALSE(levels.isLocked(3));
  EXPECT_EQ(lockIcons(), (std::vector<bool>{false, true, true, true, true}));  // until reopened
  // The panel has to be closed first: activating one that is already active changes nothing, so
  // the icons would not be set again.
  levelPanel.setActive(false);
  // Nine is above the five buttons, so setting the icons has to stop at the last button and not at
  // the unlocked level.
  store.setInt("UnlockedLevel", 9);
  openLevels();
  EXPECT_EQ(lockIcons(), (std::vector<bool>(5, false)));  // more than there are buttons
}

}  // namespace
}  // namespace frontend
