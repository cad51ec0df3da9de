/*
 * Brings the ad service up, settles the player's consent and answers the requests that need no
 * choice among networks. wake stores the shared instance and keeps the object across scene
 * changes, because the path from start ends by loading another scene. start then finds the
 * networks and reads the stored consent. On a first launch it stops at the consent dialog, whose
 * buttons carry on; later launches carry on at once, and both ways meet in
 * TermsOfServiceDialogClosed. The references found in start may be empty, so each use tests them
 * first.
 */
#include "ads/ads_plugin_script.h"

#include "ads/grouper_ads.h"
#include "ads/marlin.h"
#include "ads/remote_control.h"
#include "ads/tarpon_manager.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "platform/services/tarpon_network.h"
#include "shared/progress_keys.h"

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
      .field("marlin", &AdsPluginScript::marlin)
      .field("grouperAdsController", &AdsPluginScript::grouperAdsController)
      .field("tarponManager", &AdsPluginScript::tarponManager)
      .field("RemoteControl", &AdsPluginScript::RemoteControl)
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
      .op("DestroyInterstitial", &AdsPluginScript::DestroyInterstitial)
      .op("AcceptedGDPR", &AdsPluginScript::AcceptedGDPR)
      .op("DoNotAcceptGDPR", &AdsPluginScript::DoNotAcceptGDPR)
      .op("TermsOfServiceDialogClosed", &AdsPluginScript::TermsOfServiceDialogClosed);
}

AdsPluginScript* AdsPluginScript::Instance(engine::World& world) {
  // A reference into the world's statics, so the assignment below is kept for later callers. An
  // empty result is not remembered as such: the next call searches and logs again.
  auto& stored = world.statics<Statics>().instance;
  if (!stored) stored = world.findFirst<AdsPluginScript>();
  if (!stored) world.log().info("Cannot Find Object with AdsPlugin Attached.............");
  return stored.get();
}

void AdsPluginScript::wake() {
  // Called for its side effect of storing the instance; the result is not needed. It stores the
  // first service found, which with several in the scenes need not be this one.
  Instance(world());
  world().keepAcrossSceneChanges(sceneObject());
}

// Consent is read only here: on the first launch it is false whatever the player answers.
// It is read before the first network starts, so that a player who accepted at an earlier
// start gets personalised requests from the first one on.
void AdsPluginScript::start() {
  marlin = find<Marlin>();
  grouperAdsController = sceneObject().findInChildren<GrouperAds>();
  tarponManager = sceneObject().findInChildren<TarponManager>();
  RemoteControl = sceneObject().findInChildren<ads::RemoteControl>();
  // The order found here is the order tried when there is no remote control, and the order in
  // which priorities are collected otherwise. The list is added to and not cleared, so it relies
  // on start running once.
  for (NetworkAdapter* network : sceneObject().findAllInChildren<NetworkAdapter>())
    networks_.emplace_back(network);
  engine::PersistentStore& store = world().store();
  // Anything but a stored 1 counts as no consent, including a missing value, which reads as 0.
  world().statics<Statics>().userConsent = store.getInt(progress::Consent, 0) == 1;
  if (store.getInt(progress::GDPRShown, 0) != 0) {
    TermsOfServiceDialogClosed();
  } else {
    if (consentDialog) consentDialog->setActive(true);
    // Set as the dialog is put up, not when it is answered, so the next launch takes the other
    // branch whichever button was pressed.
    store.setInt(progress::GDPRShown, 1);
  }
}

void AdsPluginScript::AcceptedGDPR() {
  // Only the store changes here; Statics::userConsent keeps the value start gave it until the next
  // launch.
  world().store().setInt(progress::Consent, 1);
  TermsOfServiceDialogClosed();
}

void AdsPluginScript::DoNotAcceptGDPR() {
  TermsOfServiceDialogClosed();
  world().store().setInt(progress::Consent, 0);
}

// The second and third networks start themselves whatever the ads switch says.
void AdsPluginScript::TermsOfServiceDialogClosed() {
  if (consentDialog) consentDialog->setActive(false);
  if (loading) loading->setActive(true);
  // A missing remote control counts as ads switched off for this network, whereas orderOf still
  // tries the networks without one.
  if (RemoteControl && RemoteControl->adsEnabled && marlin) marlin->InitializeMobileAds();
  // Runs whether or not a network was started, so the game goes on without ads too.
  world().scenes().loadAsync(1);
}

// Both ask the first network alone.
bool AdsPluginScript::IsRewardedAvailable() const {
  // False does not mean that ShowRewardedAd will show nothing, since it also tries the other
  // networks.
  return marlin && marlin->isReady(AdKind::Rewarded);
}

bool AdsPluginScript::IsinterstitailaAvailable() const {
  return marlin && marlin->isReady(AdKind::Interstitial);
}

void AdsPluginScript::ShowAppOpenAd() {
  if (marlin) marlin->ShowAdIfAvailable();
}

void AdsPluginScript::ShowPrivacyDialog() {
  if (privacyDialog) privacyDialog->setActive(true);
}

void AdsPluginScript::RewardedNotAvailable() {
  if (rewardedNoAvailablePopup) rewardedNoAvailablePopup->setActive(true);
  // The string is the name under which reflect registers the method, so a rename has to change
  // both.
  invoke("DisablePopup", engine::gameSeconds(2.5));
  // Asks every live network for a new video, so that a later request has a better chance of
  // finding one ready.
  CreateAndLoadRewardedAd();
  world().log().info("Rewarded ad is not ready yet");
}

void AdsPluginScript::DisablePopup() {
  if (rewardedNoAvailablePopup) rewardedNoAvailablePopup->setActive(false);
}

void AdsPluginScript::DestroyInterstitial() {
  // Reaches only the first network's interstitial; those of the other networks stay as they are.
  if (marlin && marlin->interstitialAd) marlin->interstitialAd->destroy();
}

}  // namespace ads
