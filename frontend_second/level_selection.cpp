/*
 * Opens the levels reached so far, takes the player's pick and loads the gameplay scene behind a
 * stepped loading display. Each time the screen is enabled it works out the number of playable
 * levels from the store, and the buttons, locks and highlight follow from that number. A click
 * passes through OnLevelClick to OnNext, which stores the pick in two forms and starts the load;
 * going back switches screens without loading a scene.
 */
#include "frontend_second/level_selection.h"

#include <algorithm>

#include "ads/ads_plugin_script.h"
#include "engine/store/store.h"
#include "frontend_second/content_index.h"
#include "frontend_second/sounds.h"
#include "gameplay/scene_names.h"
#include "shared/progress_keys.h"

namespace frontend_second {

namespace {
constexpr size_t kLockIcon = 2;  // the child of a level that is its lock icon

// The first label among the object's descendants, depth first.
engine::TextLabel* firstLabelBelow(const engine::SceneObject& level) {
  // The search starts at the children, so a label on the level object itself is not the one
  // chosen.
  for (const engine::SceneObject* child : level.children()) {
    if (auto* label = child->findInChildren<engine::TextLabel>()) return label;
  }
  return nullptr;
}
}  // namespace

void LevelSelection::reflect(engine::Reflect<LevelSelection>& r) {
  r.field("loadingScreen", &LevelSelection::loadingScreen)
      .field("loadingFiller", &LevelSelection::loadingFiller)
      .field("percentText", &LevelSelection::percentText)
      .field("levels", &LevelSelection::levels)
      .field("highlighters", &LevelSelection::highlighters)
      .field("unlockedLevels", &LevelSelection::unlockedLevels)
      .field("backBtn", &LevelSelection::backBtn)
      .field("screen", &LevelSelection::screen)
      .field("myLevel", &LevelSelection::myLevel)
      .op("OnLevelClick", &LevelSelection::OnLevelClick)
      .op("OnNext", &LevelSelection::OnNext)
      .op("OnBack", &LevelSelection::OnBack);
}

void LevelSelection::onEnable() {
  addBackHandler(backBtn, this, &LevelSelection::OnBack);
  // Must come before the two calls below that use unlockedLevels. With LevelsDone at 3 it becomes
  // 4, and the highlight goes to index 3, which is level 4.
  unlockedLevels = playableLevels();
  myLevel = world().store().getInt(progress::CurrentLevel);
  openPlayableLevels();
  highlightOnly(highlighters, unlockedLevels - 1);
  labelLevels();
}

// Levels 1 to "LevelsDone" + 1, never more than the screen has; the first is always open,
// whatever the store holds.
int LevelSelection::playableLevels() const {
  const int done = world().store().getInt(progress::LevelsDone);
  const int count = static_cast<int>(levels.size());
  // With 10 levels, a stored 3 gives 4, a stored 10 is held to 9 and gives 10, and a negative
  // value gives 1. The inner max keeps the upper bound from falling below 0 when the list is
  // empty, as std::clamp needs.
  return std::clamp(done, 0, std::max(count - 1, 0)) + 1;
}

void LevelSelection::openPlayableLevels() {
  for (size_t j = 0; j < levels.size(); ++j) {
    engine::SceneObject* level = levels[j].get();
    if (level == nullptr) continue;
    const bool playable = j < static_cast<size_t>(unlockedLevels);
    if (auto* button = level->find<engine::Button>()) button->interactable = playable;
    // Locks are hidden here but not shown again, so a locked level keeps its icon as the scene set
    // it.
    if (engine::SceneObject* lock = level->child(kLockIcon); lock && playable) {
      lock->setActive(false);
    }
  }
}

void LevelSelection::labelLevels() {
  for (size_t j = 0; j < levels.size(); ++j) {
    if (!levels[j]) continue;
    if (engine::TextLabel* label = firstLabelBelow(*levels[j])) {
      label->text = "LEVEL: " + std::to_string(j + 1);
    }
  }
}

// A level the scene has no highlight for is its mistake: nothing is written or loaded.
void LevelSelection::OnLevelClick(int no) {
  if (!indexInScene(*this, "OnLevelClick", no, highlighters, "highlighters")) return;
  myLevel = no;
  highlightOnly(highlighters, no);
  normalClick(world());
  OnNext();
}

// The pick is also the level the mission plays ("Level" is 1-based).
void LevelSelection::OnNext() {
  engine::PersistentStore& store = world().store();
  const engine::PersistentStore::WriteGroup pick(store);
  // Index 4 is stored as CurrentLevel 4 and Level 5. Both are written before the load starts,
  // since the mission takes its level from the store.
  store.setInt(progress::CurrentLevel, myLevel);
  store.setInt(progress::Level, myLevel + 1);
  startSequence(Loading(std::string(scenes::Gameplay)));
  progressionClick(world());
}

void LevelSelection::OnBack() {
  if (auto* ads = ads::AdsPluginScript::Instance(world())) ads->ShowInterstitial();
  leaveScreen(*this, screen, {loadingScreen, loadingFiller, percentText}, &Screens::previousScreen);
  normalClick(world());
}

engine::Sequence LevelSelection::Loading(std::string sceneName) {
  // Runs at the call, before the sequence takes its first step; the member and the sequence then
  // share the same load.
  asyncLevelLoad = beginSteppedLoad(world(), sceneName, loadingScreen, loadingFiller);
  return steppedSceneLoad(asyncLevelLoad, {loadingFiller, percentText}, engine::gameSeconds(0.005));
}

}  // namespace frontend_second
