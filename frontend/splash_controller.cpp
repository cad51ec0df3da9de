/*
 * Opens the program: start prepares ads, sleep setting and a delayed call, LoadSplash then starts
 * the sequence that loads the next scene. Separately, while the component is enabled it listens
 * for finished scene loads. The ad service may be absent, and both places that use it test for
 * that.
 */
#include "frontend/splash_controller.h"

#include "ads/ads_plugin_script.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "frontend/panel_transitions.h"
#include "shared/progress_keys.h"

namespace frontend {

void SplashController::reflect(engine::Reflect<SplashController>& r) {
  r.field("sceneToLoad", &SplashController::sceneToLoad)
      .field("timetoLoad", &SplashController::timetoLoad)
      .field("loadingBar", &SplashController::loadingBar)
      .field("loadingPercentageText", &SplashController::loadingPercentageText)
      .op("LoadSplash", &SplashController::LoadSplash);
}

void SplashController::start() {
  if (auto* ads = ads::AdsPluginScript::Instance(world())) {
    ads->RequestInterstitial();
    ads->CreateAndLoadRewardedAd();
  }
  world().app().setSleepTimeout(engine::Application::kNeverSleep);
  // The call goes by its registered name, so this string has to match the op in reflect.
  invoke("LoadSplash", engine::gameSeconds(timetoLoad));
  world().store().setInt(progress::FirstPlay, 0);
}

void SplashController::LoadSplash() {
  startSequence(LoadScene());
}

// Not a coroutine itself: the time scale is set at the call, and the shared loader's sequence is
// handed back to be run.
engine::Sequence SplashController::LoadScene() {
  world().clock().setTimeScale(1.0f);
  return loadSceneWithProgress(world(), sceneToLoad, loadingBar, loadingPercentageText);
}

void SplashController::onEnable() {
  world().log().info("OnEnable called");
  world().scenes().sceneLoaded.add(this, &SplashController::OnSceneLoaded);
}

void SplashController::onDisable() {
  world().log().info("OnDisable");
  // Undoes the registration made in onEnable, so that repeated enabling does not leave several
  // handlers.
  world().scenes().sceneLoaded.remove(this, &SplashController::OnSceneLoaded);
}

void SplashController::OnSceneLoaded(engine::Scene* /*scene*/, engine::LoadMode /*mode*/) {
  if (auto* ads = ads::AdsPluginScript::Instance(world())) engine::setActive(ads->loading, false);
}

}  // namespace frontend
