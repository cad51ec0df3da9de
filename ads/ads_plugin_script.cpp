#include "ads/ads_plugin_script.h"

namespace ads {

void AdsPluginScript::reflect(engine::Reflect<AdsPluginScript>& r) {
  r.field("screenOrientation", &AdsPluginScript::screenOrientation)
      .field("consentDialog", &AdsPluginScript::consentDialog)
      .field("privacyDialog", &AdsPluginScript::privacyDialog)
      .field("rewardedNoAvailablePopup", &AdsPluginScript::rewardedNoAvailablePopup)
      .field("loading", &AdsPluginScript::loading)
      .field("privacyPolicyURL", &AdsPluginScript::privacyPolicyURL)
      .field("onRewardedAdComplete", &AdsPluginScript::onRewardedAdComplete)
      .field("adCounter", &AdsPluginScript::adCounter)
      .field("bannerPosition", &AdsPluginScript::bannerPosition)
      .staticField("instance", &Statics::instance)
      .staticField("userConsent", &Statics::userConsent)
      .op("ShowInterstitial", &AdsPluginScript::ShowInterstitial)
      .op("ShowRewardedAd", &AdsPluginScript::ShowRewardedAd)
      .op("IsRewardedAvailable", &AdsPluginScript::IsRewardedAvailable)
      .op("IsinterstitailaAvailable", &AdsPluginScript::IsinterstitailaAvailable)
      .op("RequestInterstitial", &AdsPluginScript::RequestInterstitial)
      .op("CreateAndLoadRewardedAd", &AdsPluginScript::CreateAndLoadRewardedAd)
      .op("RequestBannerTop", &AdsPluginScript::RequestBannerTop)
      .op("RequestBannerTopLeft", &AdsPluginScript::RequestBannerTopLeft)
      .op("RequestBannerTopRight", &AdsPluginScript::RequestBannerTopRight)
      .op("RequestBannerBottomLeft", &AdsPluginScript::RequestBannerBottomLeft)
      .op("RequestBannerBottomRight", &AdsPluginScript::RequestBannerBottomRight)
      .op("RequestBannerBottom", &AdsPluginScript::RequestBannerBottom)
      .op("ShowBanner", &AdsPluginScript::ShowBanner)
      .op("HideBanner", &AdsPluginScript::HideBanner)
      .op("ShowAppOpenAd", &AdsPluginScript::ShowAppOpenAd)
      .op("ShowPrivacyDialog", &AdsPluginScript::ShowPrivacyDialog)
      .op("RewardedNotAvailable", &AdsPluginScript::RewardedNotAvailable)
      .op("DisablePopup", &AdsPluginScript::DisablePopup)
      .op("DestroyInterstitial", &AdsPluginScript::DestroyInterstitial);
}

AdsPluginScript* AdsPluginScript::Instance(engine::World& world) {
  auto& stored = world.statics<Statics>().instance;
  if (!stored) stored = world.findFirst<AdsPluginScript>();
  if (!stored) world.log().info("Cannot Find Object with AdsPlugin Attached.............");
  return stored.get();
}

void AdsPluginScript::wake() {
  Instance(world());
  world().keepAcrossSceneChanges(sceneObject());
}

void AdsPluginScript::ShowInterstitial() {
  if (offersAppOpenAd(adCounter++)) {
    ShowAppOpenAd();
    return;
  }
  // No network has an interstitial ready yet: nothing shows.
}

void AdsPluginScript::ShowRewardedAd() {
  RewardedNotAvailable();
}

bool AdsPluginScript::IsRewardedAvailable() const {
  return false;
}

bool AdsPluginScript::IsinterstitailaAvailable() const {
  return false;
}

void AdsPluginScript::RequestInterstitial() {}

void AdsPluginScript::CreateAndLoadRewardedAd() {}

void AdsPluginScript::requestBanner(BannerPosition position) {
  bannerPosition = position;
  ShowBanner();
}

void AdsPluginScript::ShowBanner() {}

void AdsPluginScript::HideBanner() {}

void AdsPluginScript::ShowAppOpenAd() {}

void AdsPluginScript::ShowPrivacyDialog() {
  if (privacyDialog) privacyDialog->setActive(true);
}

void AdsPluginScript::RewardedNotAvailable() {
  if (rewardedNoAvailablePopup) rewardedNoAvailablePopup->setActive(true);
  invoke("DisablePopup", engine::gameSeconds(2.5));
  CreateAndLoadRewardedAd();
  world().log().info("Rewarded ad is not ready yet");
}

void AdsPluginScript::DisablePopup() {
  if (rewardedNoAvailablePopup) rewardedNoAvailablePopup->setActive(false);
}

void AdsPluginScript::DestroyInterstitial() {}

}  // namespace ads
