/*
 * Leads from the mode panel to the first of nextPanels, to the open world scene or back to the
 * previous panel. SelectMode stores the mode number and starts the mission path itself, while
 * OpenWorldMode is a separate op that stores nothing. The open world takes two steps: a
 * tap-to-load transition, then TapToLoadButton, which loads the scene.
 */
#include "frontend/mode_selection_script.h"

#include "ads/ads_plugin_script.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "frontend/game_mode.h"
#include "frontend/panel_transitions.h"
#include "shared/audio_script.h"
#include "shared/progress_keys.h"

namespace frontend {

void ModeSelectionScript::reflect(engine::Reflect<ModeSelectionScript>& r) {
  r.field("bgMusic", &ModeSelectionScript::bgMusic)
      .field("previousPanel", &ModeSelectionScript::previousPanel)
      .field("loading", &ModeSelectionScript::loading)
      .field("loadingText", &ModeSelectionScript::loadingText)
      .field("tapToLoadButtonOpenWorld", &ModeSelectionScript::tapToLoadButtonOpenWorld)
      .field("nextPanels", &ModeSelectionScript::nextPanels)
      .field("timeToLoad", &ModeSelectionScript::timeToLoad)
      .field("loadingbar", &ModeSelectionScript::loadingbar)
      .field("loadingPercentageText", &ModeSelectionScript::loadingPercentageText)
      .op("SelectMode", &ModeSelectionScript::SelectMode)
      .op("MissionMode", &ModeSelectionScript::MissionMode)
      .op("OpenWorldMode", &ModeSelectionScript::OpenWorldMode)
      .op("BackButton", &ModeSelectionScript::BackButton)
      .op("TapToLoadButton", &ModeSelectionScript::TapToLoadButton)
      .op("DoLoadingAnimation", &ModeSelectionScript::DoLoadingAnimation)
      .op("DoLoadingAnimationOpenWorld", &ModeSelectionScript::DoLoadingAnimationOpenWorld)
      .op("OpenURL", &ModeSelectionScript::OpenURL);
}

// The mission transition starts before "Mode" is written.
void ModeSelectionScript::SelectMode(int modeNo) {
  shared::clickSound(world());
  // GameMode counts from 0, so 1 starts the mission path here; 0 or another number is only stored.
  if (modeNo == static_cast<int>(GameMode::MissionMode)) MissionMode();
  world().store().setInt(progress::Mode, modeNo);
}

// Plays no click itself; when it is reached through SelectMode, one has already sounded.
void ModeSelectionScript::MissionMode() {
  engine::setActive(loading, true);
  setBar(loadingbar, 0.0f);
  // Here the interstitial is asked for before the transition starts; BackButton does it the other
  // way round.
  if (auto* ads = ads::AdsPluginScript::Instance(world())) ads->ShowInterstitial();
  // With nextPanels empty the transition is still started, with a null panel as its target.
  DoLoadingAnimation(nextPanels.empty() ? nullptr : nextPanels.front());
}

void ModeSelectionScript::OpenWorldMode() {
  engine::setActive(loading, true);
  DoLoadingAnimationOpenWorld(tapToLoadButtonOpenWorld);
}

void ModeSelectionScript::BackButton() {
  shared::clickSound(world());
  engine::setActive(loading, true);
  DoLoadingAnimation(previousPanel);
  if (auto* ads = ads::AdsPluginScript::Instance(world())) ads->ShowInterstitial();
}

void ModeSelectionScript::TapToLoadButton() {
  shared::clickSound(world());
  startSequence(WaitForOpenWorldLoading());
}

void ModeSelectionScript::DoLoadingAnimation(engine::Ref<engine::SceneObject> panel) {
  // The reset comes before the sequence because an earlier transition may have left the bar full,
  // and the new one would then show no movement.
  resetBar(loadingbar, loadingPercentageText);
  startSequence(WaitForLoading(panel));
}

void ModeSelectionScript::DoLoadingAnimationOpenWorld(engine::Ref<engine::SceneObject> panel) {
  resetBar(loadingbar, loadingPercentageText);
  startSequence(WaitForLoadingOpenWorld(panel));
}

void ModeSelectionScript::OpenURL(std::string url) {
  openLink(world(), url);
}

engine::Sequence ModeSelectionScript::WaitForLoading(engine::Ref<engine::SceneObject> panel) {
  // The label slot is left empty, so this transition gets the bar but not the percentage text.
  return panelTransition(world(), {loadingbar, timeToLoad, panel, &sceneObject(), loading, {}});
}

engine::Sequence ModeSelectionScript::WaitForLoadingOpenWorld(
    engine::Ref<engine::SceneObject> panel) {
  return tapToLoadTransition(world(), {panel, bgMusic, loadingText, loadingbar});
}

engine::Sequence ModeSelectionScript::WaitForOpenWorldLoading() {
  // Waiting a frame puts the scene load after the tap's handler has returned, not inside it.
  co_await engine::waitFrame();
  // This string is a scene name; the enum value and the method spelled the same way are not tied
  // to it, so renaming one does not change the other.
  world().scenes().load("OpenWorldMode");
}

}  // namespace frontend
