#include "frontend/level_selection_script.h"

#include <charconv>

#include <fmt/format.h>

#include "ads/ads_plugin_script.h"
#include "engine/store/store.h"
#include "frontend/panel_transitions.h"
#include "shared/audio_script.h"
#include "shared/progress_keys.h"

namespace frontend {

namespace {
constexpr const char* kMissionScene = "GamePlay";
constexpr size_t kLockIcon = 1;  // the child of a level button that is its lock icon
}  // namespace

void LevelSelectionScript::reflect(engine::Reflect<LevelSelectionScript>& r) {
  r.field("levelButton", &LevelSelectionScript::levelButton)
      .field("loadingbar", &LevelSelectionScript::loadingbar)
      .field("loadingPercentageText", &LevelSelectionScript::loadingPercentageText)
      .field("levelNum", &LevelSelectionScript::levelNum)
      .field("unlockLevelNum", &LevelSelectionScript::unlockLevelNum)
      .field("bgMusic", &LevelSelectionScript::bgMusic)
      .field("loadingText", &LevelSelectionScript::loadingText)
      .field("lockLevelPanel", &LevelSelectionScript::lockLevelPanel)
      .field("previousPanel", &LevelSelectionScript::previousPanel)
      .field("loading", &LevelSelectionScript::loading)
      .field("timeToLoad", &LevelSelectionScript::timeToLoad)
      .op("LoadLevel", &LevelSelectionScript::LoadLevel)
      .op("Selectlevel", &LevelSelectionScript::Selectlevel)
      .op("NextButtonFunction", &LevelSelectionScript::NextButtonFunction)
      .op("OkButtonClick", &LevelSelectionScript::OkButtonClick)
      .op("BackButton", &LevelSelectionScript::BackButton)
      .op("DoLoadingAnimation", &LevelSelectionScript::DoLoadingAnimation)
      .op("DoLoadingAnimationForNext", &LevelSelectionScript::DoLoadingAnimationForNext)
      .op("TapToLoadButton", &LevelSelectionScript::TapToLoadButton)
      .op("Unlocklevelbutton", &LevelSelectionScript::Unlocklevelbutton)
      .op("OpenURL", &LevelSelectionScript::OpenURL);
}

// Every opening: the first visit unlocks level 1, the pick starts at level 1 again, and the
// unlocked levels lose their lock icons (the code never shows one again). A saved level below
// 1 would lock level 1 for good: it reads as 1, with a warning.
void LevelSelectionScript::onEnable() {
  engine::PersistentStore& store = world().store();
  const int saved = store.getInt(progress::UnlockedLevel);
  if (saved < 1) {
    if (store.hasKey(progress::UnlockedLevel)) {
      world().log().warning(
          fmt::format("\"{}\" {} is below 1; it reads as 1", progress::UnlockedLevel, saved));
    }
    const engine::PersistentStore::WriteGroup firstVisit(store);
    store.setInt(progress::UnlockedLevel, 1);
    store.setString(progress::UnlockedLevelsText, "1 0");
  }
  levelNum = 1;
  unlockLevelNum = store.getInt(progress::UnlockedLevel);
  hideUnlockedLockIcons();
}

void LevelSelectionScript::hideUnlockedLockIcons() {
  const size_t unlocked = unlockLevelNum > 0 ? static_cast<size_t>(unlockLevelNum) : 0;
  for (size_t i = 0; i < unlocked && i < levelButton.size(); ++i) {
    if (!levelButton[i]) continue;
    if (engine::SceneObject* lockIcon = levelButton[i]->sceneObject().child(kLockIcon)) {
      lockIcon->setActive(false);
    }
  }
}

// The scene binds each level button with its number in decimal; anything else is a mistake
// of the scene, and nothing is written.
void LevelSelectionScript::LoadLevel(std::string levelName) {
  int level = 0;
  const char* end = levelName.data() + levelName.size();
  const auto [stop, error] = std::from_chars(levelName.data(), end, level);
  if (error != std::errc() || stop != end) {
    world().log().error(fmt::format("{}: LoadLevel: \"{}\" is not a level number",
                                    sceneObject().path(), levelName));
    return;
  }
  pick(level);
}

void LevelSelectionScript::Selectlevel() {
  pick(levelNum);
}

// "Level" is written before the lock test, so a locked pick is remembered too.
void LevelSelectionScript::pick(int level) {
  levelNum = level;
  world().store().setInt(progress::Level, levelNum);
  engine::setActive(lockLevelPanel, isLocked(levelNum));
  NextButtonFunction();
}

void LevelSelectionScript::NextButtonFunction() {
  shared::clickSound(world());
  if (isLocked(levelNum)) {
    engine::setActive(lockLevelPanel, true);
    return;
  }
  engine::setActive(loading, true);
  startSequence(Wait());
}

void LevelSelectionScript::OkButtonClick() {
  shared::clickSound(world());
  engine::setActive(lockLevelPanel, false);
}

void LevelSelectionScript::BackButton() {
  shared::clickSound(world());
  engine::setActive(loading, true);
  startSequence(WaitForLoading(previousPanel));
  if (auto* ads = ads::AdsPluginScript::Instance(world())) ads->ShowInterstitial();
}

void LevelSelectionScript::DoLoadingAnimation(engine::Ref<engine::SceneObject> panel) {
  startSequence(WaitForLoading(panel));
}

void LevelSelectionScript::DoLoadingAnimationForNext(engine::Ref<engine::SceneObject> panel) {
  resetBar(loadingbar, loadingPercentageText);
  startSequence(WaitForLoadingNext(panel));
}

void LevelSelectionScript::TapToLoadButton() {
  shared::clickSound(world());
  startSequence(Wait());
}

// The newly unlocked level may be picked at once; its lock icon goes at the next opening.
void LevelSelectionScript::Unlocklevelbutton() {
  shared::clickSound(world());
  engine::PersistentStore& store = world().store();
  store.setInt(progress::UnlockedLevel, store.getInt(progress::UnlockedLevel) + 1);
  store.setInt(progress::UnlockLevelAdd, 1);
  unlockLevelNum = store.getInt(progress::UnlockedLevel);
}

void LevelSelectionScript::OpenURL(std::string url) {
  openLink(world(), url);
}

engine::Sequence LevelSelectionScript::Wait() {
  return loadSceneWithProgress(world(), kMissionScene, loadingbar, loadingPercentageText);
}

engine::Sequence LevelSelectionScript::WaitForLoading(engine::Ref<engine::SceneObject> panel) {
  return panelTransition(world(), {loadingbar, timeToLoad, panel, &sceneObject(), loading, {}});
}

engine::Sequence LevelSelectionScript::WaitForLoadingNext(engine::Ref<engine::SceneObject> panel) {
  return tapToLoadTransition(world(), {panel, bgMusic, loadingText, loadingbar});
}

}  // namespace frontend
