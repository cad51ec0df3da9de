/*
 * Registers Marlin's fields and operations by name, starts the SDK, and holds what the ad formats
 * share: the request with its consent extra and the retry rule. InitializeMobileAds begins an
 * app-open load and a rewarded load; banners and interstitials wait to be asked for. A failed load
 * ends in retryLater, directly or through retryOrStop, which schedules by name the method that
 * picks a unit and loads again. The failure counters, unit indexes and loaded flags carry the
 * state from one attempt to the next.
 */
#include "ads/marlin.h"

#include "ads/ads_plugin_script.h"
#include "ads/mediation_setting.h"
#include "ads/retry_rule.h"

namespace ads {

// The ad objects and loadTime are not registered, as they belong to the running session. The retry
// targets are passed to invoke as text and match op names here, so keep both spellings in step
// when renaming a method.
void Marlin::reflect(engine::Reflect<Marlin>& r) {
  r.field("interstitialFailedCounter", &Marlin::interstitialFailedCounter)
      .field("bannerFailedCounter", &Marlin::bannerFailedCounter)
      .field("rewardedFailedCounter", &Marlin::rewardedFailedCounter)
      .field("initAdIndex", &Marlin::initAdIndex)
      .field("bannerIndex", &Marlin::bannerIndex)
      .field("rewardedIndex", &Marlin::rewardedIndex)
      .field("currentTimeScale", &Marlin::currentTimeScale)
      .field("isInterstitialStopped", &Marlin::isInterstitialStopped)
      .field("isRewardedStopped", &Marlin::isRewardedStopped)
      .field("initLoaded", &Marlin::initLoaded)
      .field("bannerLoaded", &Marlin::bannerLoaded)
      .field("rewardedLoaded", &Marlin::rewardedLoaded)
      .field("testDevices", &Marlin::testDevices)
      .field("bannerType", &Marlin::bannerType)
      .field("AD_UNIT_ID", &Marlin::AD_UNIT_ID)
      .field("appOpenIndex", &Marlin::appOpenIndex)
      .field("appOpenFailedToLoadCounter", &Marlin::appOpenFailedToLoadCounter)
      .field("appOpenStopped", &Marlin::appOpenStopped)
      .field("isShowingAd", &Marlin::isShowingAd)
      .property("IsAdAvailable", &Marlin::IsAdAvailable)
      .op("InitializeMobileAds", &Marlin::InitializeMobileAds)
      .op("RequestBannerTopCenter", &Marlin::RequestBannerTopCenter)
      .op("RequestBannerTopLeft", &Marlin::RequestBannerTopLeft)
      .op("RequestBannerTopRight", &Marlin::RequestBannerTopRight)
      .op("RequestBannerBottomCenter", &Marlin::RequestBannerBottomCenter)
      .op("RequestBannerBottomLeft", &Marlin::RequestBannerBottomLeft)
      .op("RequestBannerBottomRight", &Marlin::RequestBannerBottomRight)
      .op("RequestBannerAgain", &Marlin::RequestBannerAgain)
      .op("ShowBanner", &Marlin::ShowBanner)
      .op("HideBanner", &Marlin::HideBanner)
      .op("RequestInit", &Marlin::RequestInit)
      .op("ReInitializeInit", &Marlin::ReInitializeInit)
      .op("ShowInterstitial", &Marlin::ShowInterstitial)
      .op("CreateAndLoadRewardedAd", &Marlin::CreateAndLoadRewardedAd)
      .op("RequestRewarded", &Marlin::RequestRewarded)
      .op("ShowRewarded", &Marlin::ShowRewarded)
      .op("LoadAd", &Marlin::LoadAd)
      .op("LoadAppOpenAgain", &Marlin::LoadAppOpenAgain)
      .op("ShowAdIfAvailable", &Marlin::ShowAdIfAvailable);
}

void Marlin::wake() {
  // A unit id already set on the component is kept until LoadAd overwrites it. front() needs a
  // list with an entry, and MedaitionSetting::of supplies one even when the settings file fails to
  // read.
  if (AD_UNIT_ID.empty()) AD_UNIT_ID = MedaitionSetting::of(world()).marlinAppOpenAdId.front();
}

platform::MarlinNetwork& Marlin::network() const {
  return world().service<platform::MarlinNetwork>();
}

void Marlin::log(std::string text) {
  world().log().info(std::move(text));
}

void Marlin::InitializeMobileAds() {
  network().setPauseOnBackground(true);
  LoadAd();
  // The completion may come after this component is gone, so self is tested before log touches
  // this.
  network().initialize([this, self = engine::Ref<Marlin>(this)](const auto& adapters) {
    if (!self) return;
    for (const auto& [name, state] : adapters) {
      const bool ready = state == platform::MarlinNetwork::AdapterState::Ready;
      log("Adapter: " + name + (ready ? " is initialized." : " not ready."));
    }
  });
  CreateAndLoadRewardedAd();
}

// The consent extra: non-personalised ads unless the player accepted at an earlier start.
platform::MarlinAdRequest Marlin::CreateAdRequest() {
  // testDevices can change through its registered field, so the configuration is set again for
  // each request built here.
  network().setRequestConfiguration({"unspecified", testDevices});
  platform::MarlinAdRequest request;
  request.extras["npa"] = world().statics<AdsPluginScript::Statics>().userConsent ? "0" : "1";
  return request;
}

bool Marlin::retryLater(int& counter, std::string_view target) {
  // No value means the limit is reached: nothing is scheduled and the caller learns it from the
  // false result.
  const std::optional<engine::Delay> delay = marlinRetryDelay(counter);
  if (delay) invoke(target, *delay);
  return delay.has_value();
}

void Marlin::retryOrStop(int& counter, std::string_view target, bool& stopped,
                         const char* stoppedText) {
  if (retryLater(counter, target)) return;
  log(stoppedText);
  // The failed-load handlers test this flag first, so later failures schedule nothing more.
  stopped = true;
}

}  // namespace ads
