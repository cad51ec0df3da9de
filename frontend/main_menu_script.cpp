/*
 * Runs the menu's first panel: start requests the banner and decides on the daily reward panel,
 * update watches the back key, and the buttons reach the other methods through the ops registered
 * in reflect. PlayButton and DoLoadingAnimation share WaitForLoading, which builds the panel
 * transition from the fields of this component. Ad calls are skipped when there is no ad script,
 * and the rest of the method still runs.
 */
#include "frontend/main_menu_script.h"

#include "ads/ads_plugin_script.h"
#include "frontend/panel_transitions.h"
#include "rewards/daily_rewards.h"
#include "shared/audio_script.h"

namespace frontend {

void MainMenuScript::reflect(engine::Reflect<MainMenuScript>& r) {
  r.field("nextPanel", &MainMenuScript::nextPanel)
      .field("loading", &MainMenuScript::loading)
      .field("exitDialogue", &MainMenuScript::exitDialogue)
      .field("dailyRewardPanel", &MainMenuScript::dailyRewardPanel)
      .field("loadingbar", &MainMenuScript::loadingbar)
      .field("loadingPercentageText", &MainMenuScript::loadingPercentageText)
      .field("timeToLoad", &MainMenuScript::timeToLoad)
      .op("PlayButton", &MainMenuScript::PlayButton)
      .op("DoLoadingAnimation", &MainMenuScript::DoLoadingAnimation)
      .op("OpenDailyReward", &MainMenuScript::OpenDailyReward)
      .op("Exitbtn", &MainMenuScript::Exitbtn)
      .op("YesButton", &MainMenuScript::YesButton)
      .op("NoButton", &MainMenuScript::NoButton)
      .op("OpenPrivacyPolicy", &MainMenuScript::OpenPrivacyPolicy)
      .op("OpenURL", &MainMenuScript::OpenURL);
}

void MainMenuScript::start() {
  if (auto* ads = ads::AdsPluginScript::Instance(world())) ads->RequestBannerTopRight();
  // Puts the clock at normal speed, whatever the scale was before the menu started.
  world().clock().setTimeScale(1.0f);
  // The flag sits in the world's statics, so no daily rewards component has to be looked up. When
  // it is false, the panel is left as the scene has it.
  if (world().statics<rewards::DailyRewardds::Statics>().canClaimReward)
    engine::setActive(dailyRewardPanel, true);
}

void MainMenuScript::update() {
  if (world().input().backKeyHeld()) Exitbtn();
}

// The interstitial is asked for after the transition has begun, so it opens over it.
void MainMenuScript::PlayButton() {
  shared::clickSound(world());
  engine::setActive(loading, true);
  startSequence(WaitForLoading(nextPanel));
  if (auto* ads = ads::AdsPluginScript::Instance(world())) ads->ShowInterstitial();
}

// Only starts the transition: unlike PlayButton it makes no click, does not show the loading
// object and asks for no ad.
void MainMenuScript::DoLoadingAnimation(engine::Ref<engine::SceneObject> objectToActivate) {
  startSequence(WaitForLoading(objectToActivate));
}

void MainMenuScript::OpenDailyReward() {
  shared::clickSound(world());
  engine::setActive(dailyRewardPanel, true);
}

// Serves both the exit button and the back key, and only opens the dialog; the quit itself is left
// to YesButton.
void MainMenuScript::Exitbtn() {
  shared::clickSound(world());
  engine::setActive(exitDialogue, true);
}

void MainMenuScript::YesButton() {
  shared::clickSound(world());
  world().app().quit();
}

void MainMenuScript::NoButton() {
  shared::clickSound(world());
  engine::setActive(exitDialogue, false);
}

void MainMenuScript::OpenPrivacyPolicy() {
  shared::clickSound(world());
  if (auto* ads = ads::AdsPluginScript::Instance(world())) ads->ShowPrivacyDialog();
}

void MainMenuScript::OpenURL(std::string url) {
  openLink(world(), url);
}

// The bar is not reset first: a second transition from a full bar shows no movement.
engine::Sequence MainMenuScript::WaitForLoading(engine::Ref<engine::SceneObject> objectToActivate) {
  return panelTransition(world(), {loadingbar, timeToLoad, objectToActivate, &sceneObject(),
                                   loading, loadingPercentageText});
}

}  // namespace frontend
