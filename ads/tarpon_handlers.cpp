// The second network's event handlers, called by its SDK on the main thread.
#include "ads/ads_plugin_script.h"
#include "ads/retry_rule.h"
#include "ads/tarpon_manager.h"

namespace ads {

namespace {
std::string codeName(TarponManager::ErrorCode code) {
  return platform::TarponNetwork::nameOf(code);
}
}  // namespace

void TarponManager::OnInterstitialLoadedEvent(std::string /*unitId*/) {
  log("Interstitial loaded");
  // Back to zero, so the next failure waits 2 s again instead of going on from the last wait.
  interstitialRetryAttempt = 0;
}

// The counter is the caller's own field for that kind of ad, so the two kinds back off apart from
// each other: from 0, failures wait 2, 4, 8 s and so on up to 64. The load goes to invoke as text,
// and the names passed match the operations that reflect registers; a renamed operation needs its
// string changed here too.
void TarponManager::retryLoad(int& attempt, const std::string& failure, std::string_view load) {
  const engine::Delay delay = tarponRetryDelay(attempt);
  log(failure);
  invoke(load, delay);
}

void TarponManager::OnInterstitialFailedEvent(std::string /*unitId*/, ErrorCode code) {
  retryLoad(interstitialRetryAttempt,
            "Interstitial failed to load with error code: " + codeName(code), "LoadInterstitial");
}

void TarponManager::InterstitialFailedToDisplayEvent(std::string /*unitId*/, ErrorCode code) {
  log("Interstitial failed to display with error code: " + codeName(code));
}

void TarponManager::OnInterstitialDismissedEvent(std::string /*unitId*/) {
  log("Interstitial dismissed");
  // The interstitial just closed is used up, so the next one is requested at once rather than at
  // the next show.
  LoadInterstitial();
}

void TarponManager::OnInterstitialRevenuePaidEvent(std::string /*unitId*/) {
  log("Interstitial revenue paid");
}

void TarponManager::OnRewardedAdLoadedEvent(std::string /*unitId*/) {
  log("Rewarded ad loaded");
  rewardedRetryAttempt = 0;
}

void TarponManager::OnRewardedAdFailedEvent(std::string /*unitId*/, ErrorCode code) {
  retryLoad(rewardedRetryAttempt, "Rewarded ad failed to load with error code: " + codeName(code),
            "LoadRewardedAd");
}

void TarponManager::OnRewardedAdFailedToDisplayEvent(std::string /*unitId*/, ErrorCode code) {
  log("Rewarded ad failed to display with error code: " + codeName(code));
  LoadRewardedAd();
}

void TarponManager::OnRewardedAdDisplayedEvent(std::string /*unitId*/) {
  log("Rewarded ad displayed");
  // Cleared as each video appears, so a reward left over from an earlier one can't pay for this
  // one.
  rewardEarned_ = false;
}

void TarponManager::OnRewardedAdClickedEvent(std::string /*unitId*/) {
  log("Rewarded ad clicked");
}

// The grant is paid as the video closes, and only for a view that earned it: a video closed
// early pays nothing.
void TarponManager::OnRewardedAdDismissedEvent(std::string /*unitId*/) {
  log("Rewarded ad dismissed");
  // Reads and clears the flag in one step, so a second dismissal without a new reward raises
  // nothing. This counts on the reward event having come before the dismissal.
  if (std::exchange(rewardEarned_, false)) {
    if (AdsPluginScript* service = AdsPluginScript::Instance(world())) {
      service->onRewardedAdComplete.raise();
    }
  }
  LoadRewardedAd();
}

void TarponManager::OnRewardedAdReceivedRewardEvent(std::string /*unitId*/, Reward /*reward*/) {
  log("Rewarded ad received reward");
  // Only notes the reward; the payment waits for the dismissal handler.
  rewardEarned_ = true;
}

void TarponManager::OnRewardedAdRevenuePaidEvent(std::string /*unitId*/) {
  log("Rewarded ad revenue paid");
}

void TarponManager::OnBannerAdLoadedEvent(std::string /*unitId*/) {
  // For the banner, isReady and hideBanner go by this flag instead of asking the SDK.
  bannerLoaded = true;
  log("Banner ad loaded");
}

void TarponManager::OnBannerAdFailedEvent(std::string /*unitId*/, ErrorCode code) {
  log("Banner ad failed to load with error code: " + codeName(code));
}

void TarponManager::OnBannerAdClickedEvent(std::string /*unitId*/) {
  log("Banner ad clicked");
}

void TarponManager::OnBannerAdRevenuePaidEvent(std::string /*unitId*/) {
  log("Banner ad revenue paid");
}

}  // namespace ads
