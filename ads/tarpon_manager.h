#pragma once

#include <string>
#include <string_view>

#include "ads/network_adapter.h"
#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "platform/services/tarpon_network.h"

namespace ads {

// The second network's adapter: it starts the SDK as soon as it wakes, whatever the consent
// step or the ads switch say, then serves one banner, one interstitial and one rewarded unit.
// Failed loads retry on an exponential timer without a limit.
class TarponManager final : public NetworkAdapter {
  MECHSHIFT_TYPE(TarponManager);

 public:
  using ErrorCode = platform::TarponNetwork::ErrorCode;
  using Reward = platform::TarponNetwork::Reward;

  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  std::string BannerAdUnitId;
  std::string tarponSdkKey;  // a secret: never logged or shown
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  bool bannerLoaded = false;

  void LoadInterstitial();
  void LoadRewardedAd();
  void ShowInterstitial();
  void ShowRewardedAd();
  void ShowBanner();
  void HideBanner();

  void IntializeTarpon();
  void InitializeBannerAds();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();

  void OnSdkInitializedEvent();
  void OnInterstitialLoadedEvent(std::string unitId);
  void OnInterstitialFailedEvent(std::string unitId, ErrorCode code);
  void InterstitialFailedToDisplayEvent(std::string unitId, ErrorCode code);
  void OnInterstitialDismissedEvent(std::string unitId);
  void OnInterstitialRevenuePaidEvent(std::string unitId);
  void OnRewardedAdLoadedEvent(std::string unitId);
  void OnRewardedAdFailedEvent(std::string unitId, ErrorCode code);
  void OnRewardedAdFailedToDisplayEvent(std::string unitId, ErrorCode code);
  void OnRewardedAdDisplayedEvent(std::string unitId);
  void OnRewardedAdClickedEvent(std::string unitId);
  void OnRewardedAdDismissedEvent(std::string unitId);
  void OnRewardedAdReceivedRewardEvent(std::string unitId, Reward reward);
  void OnRewardedAdRevenuePaidEvent(std::string unitId);
  void OnBannerAdLoadedEvent(std::string unitId);
  void OnBannerAdFailedEvent(std::string unitId, ErrorCode code);
  void OnBannerAdClickedEvent(std::string unitId);
  void OnBannerAdRevenuePaidEvent(std::string unitId);

  // As the ad service's routing sees it.
  [[nodiscard]] std::string_view logName() const override { return "Tarpon"; }
  [[nodiscard]] int priority(AdKind kind, const RemoteControl& remote) const override;
  [[nodiscard]] bool isReady(AdKind kind) const override;
  void show(AdKind kind) override;
  void load(AdKind kind) override;
  void requestBanner(platform::AdPosition position) override;
  void hideBanner() override;

 protected:
  void wake() override;

 private:
  [[nodiscard]] platform::TarponNetwork& sdk() const;
  void log(std::string text);
  // Logs the failure and tries the load again on the retry rule.
  void retryLoad(int& attempt, const std::string& failure, std::string_view load);
  bool rewardEarned_ = false;  // the SDK reported the reward for the video on screen
};

}  // namespace ads
