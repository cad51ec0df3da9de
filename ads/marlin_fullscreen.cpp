// The first network's interstitials and rewarded videos.
#include <fmt/format.h>

#include "ads/ads_plugin_script.h"
#include "ads/marlin.h"
#include "ads/marlin_units.h"
#include "ads/mediation_setting.h"

namespace ads {

// --- interstitial

void Marlin::RequestInit(int initIndex) {
  // initIndex picks the unit for this request alone and initAdIndex is not written. A retry
  // therefore goes on from the stored index, whatever index was passed here.
  const auto& ids = MedaitionSetting::of(world()).marlinIntertetitalAdId;
  interstitialAd = network().createInterstitial(unitAt(ids, initIndex));
  // Handlers go on before load so that no result is missed; relay brings each one to the main
  // thread in the next frame.
  relay(interstitialAd->loaded, &Marlin::onInterstitialLoaded);
  relay(interstitialAd->failedToLoad, &Marlin::onInterstitialFailedToLoad);
  relay(interstitialAd->opening, &Marlin::onInterstitialOpening);
  relay(interstitialAd->closed, &Marlin::onInterstitialClosed);
  interstitialAd->load(CreateAdRequest());
}

// After a close the same unit id loads again; after a failure the next one.
void Marlin::ReInitializeInit() {
  // Once the retries have run out, this also ends the reload after a close. RequestInit called
  // directly does not test the flag.
  if (isInterstitialStopped) return;
  // A failed load leaves both the ad and initLoaded saying not loaded, so index 2 of three moves
  // to 0. After a close initLoaded is still true from the load, and the index stays.
  releaseAndMoveOn(interstitialAd, initLoaded, initAdIndex,
                   MedaitionSetting::of(world()).marlinIntertetitalAdId);
  RequestInit(initAdIndex);
}

void Marlin::ShowInterstitial() {
  // The ad object is asked, not initLoaded, because that flag remains true after the ad has been
  // shown.
  if (interstitialAd && interstitialAd->isLoaded()) {
    interstitialAd->show();
  } else {
    log("Interstitial is not ready yet");
  }
}

void Marlin::onInterstitialLoaded() {
  interstitialFailedCounter = 0;
  initLoaded = true;
  log("HandleInterstitialLoaded event received");
}

void Marlin::onInterstitialFailedToLoad(platform::MarlinAdError error) {
  if (isInterstitialStopped) return;
  // Cleared for the coming retry, which reads it to decide whether to change units.
  initLoaded = false;
  retryOrStop(interstitialFailedCounter, "ReInitializeInit", isInterstitialStopped,
              "Interstitail is not available Right Now");
  log("HandleInterstitialFailedToLoad event received with message: " + error.message);
}

void Marlin::onInterstitialOpening() {
  log("HandleInterstitialOpened event received");
  // Kept for onInterstitialClosed to restore. The field starts at 0, so the restore relies on the
  // opening event having come first.
  currentTimeScale = world().clock().timeScale();
}

void Marlin::onInterstitialClosed() {
  world().clock().setTimeScale(currentTimeScale);
  // The next interstitial is requested as soon as the last one closes, so that it has time to load
  // before it is wanted.
  ReInitializeInit();
  log("HandleInterstitialClosed event received");
}

// --- rewarded

void Marlin::CreateAndLoadRewardedAd() {
  const std::string& id = unitAt(MedaitionSetting::of(world()).marlinRewardedAdId, rewardedIndex);
  log("Rewarded Ad Grouper id = " + id);
  rewardedAd = network().createRewarded(id);
  relay(rewardedAd->loaded, &Marlin::onRewardedLoaded);
  relay(rewardedAd->failedToLoad, &Marlin::onRewardedFailedToLoad);
  relay(rewardedAd->opening, &Marlin::onRewardedOpening);
  relay(rewardedAd->failedToShow, &Marlin::onRewardedFailedToShow);
  relay(rewardedAd->userEarnedReward, &Marlin::onRewardedEarned);
  relay(rewardedAd->closed, &Marlin::onRewardedClosed);
  rewardedAd->load(CreateAdRequest());
}

// The retry target of a failed rewarded load, on the interstitial's rule.
void Marlin::RequestRewarded() {
  // With the first of three units failed, the index goes from 0 to 1 before the new load. If the
  // ad did load in the meantime, the index stays.
  releaseAndMoveOn(rewardedAd, rewardedLoaded, rewardedIndex,
                   MedaitionSetting::of(world()).marlinRewardedAdId);
  CreateAndLoadRewardedAd();
}

void Marlin::ShowRewarded() {
  // Nothing happens and nothing is logged when no video is ready, so callers should ask isReady
  // first.
  if (rewardedAd && rewardedAd->isLoaded()) rewardedAd->show();
}

void Marlin::onRewardedLoaded() {
  rewardedFailedCounter = 0;
  rewardedLoaded = true;
  log("HandleRewardedAdLoaded event received");
}

void Marlin::onRewardedFailedToLoad(platform::MarlinAdError error) {
  // After the limit a further failure is neither logged nor retried.
  if (isRewardedStopped) return;
  rewardedLoaded = false;
  retryOrStop(rewardedFailedCounter, "RequestRewarded", isRewardedStopped,
              "Rewarded is not available Right Now");
  log("HandleRewardedAdFailedToLoad event received with message: " + error.message);
}

void Marlin::onRewardedOpening() {
  log("HandleRewardedAdOpening event received");
}

void Marlin::onRewardedFailedToShow(platform::MarlinAdError error) {
  // The replacement uses the same unit, as rewardedIndex is unchanged, and the load-failure
  // counter is not touched.
  CreateAndLoadRewardedAd();
  log("HandleRewardedAdFailedToShow event received with message: " + error.message);
}

void Marlin::onRewardedEarned(platform::MarlinReward reward) {
  log(fmt::format("HandleRewardedAdRewarded event received for {} {}", reward.amount, reward.type));
  // The reward is passed on through the ad service's event; amount and type go to the log only.
  // With no service instance nothing is raised.
  if (AdsPluginScript* service = AdsPluginScript::Instance(world())) {
    service->onRewardedAdComplete.raise();
  }
}

void Marlin::onRewardedClosed() {
  // Runs whether or not a reward was earned, and asks the same unit for the next video.
  CreateAndLoadRewardedAd();
  log("HandleRewardedAdClosed event received");
}

}  // namespace ads
