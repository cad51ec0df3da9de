#include "frontend_second/splash_screen.h"

#include "ads/ads_plugin_script.h"
#include "engine/store/store.h"
#include "frontend_second/loading_steps.h"
#include "gameplay/scene_names.h"
#include "shared/progress_keys.h"

namespace frontend_second {

void SplashScreen::reflect(engine::Reflect<SplashScreen>& r) {
  r.field("loadingFiller", &SplashScreen::loadingFiller)
      .field("percentText", &SplashScreen::percentText)
      .field("loadingCanvas", &SplashScreen::loadingCanvas);
}

// The ad service shows its loading overlay while it loads this scene; in this build nothing
// else hides it, and it would stay over every screen.
void SplashScreen::start() {
  if (auto* ads = ads::AdsPluginScript::Instance(world())) {
    ads->RequestInterstitial();
    ads->CreateAndLoadRewardedAd();
    engine::setActive(ads->loading, false);
  }
  world().store().setInt(progress::DailyrewardShown, 0);
  startSequence(Loading(std::string(scenes::Menu)));
}

engine::Sequence SplashScreen::Loading(std::string sceneName) {
  asyncLevelLoad = beginSteppedLoad(world(), sceneName, loadingCanvas, loadingFiller);
  return steppedSceneLoad(asyncLevelLoad, {loadingFiller, percentText}, engine::realSeconds(0.005));
}

}  // namespace frontend_second
