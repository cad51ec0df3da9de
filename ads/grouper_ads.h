#pragma once

#include <string>

#include "ads/network_adapter.h"
#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "platform/services/grouper_network.h"

namespace ads {

class GrouperRewarded;
class GrouperInterstitial;
class GrouperBanner;

// The third network's root: it starts the SDK as soon as it starts, whatever the consent step
// or the ads switch say, and is the facade's entry point to the network. The three format
// components are wired to it in the scene.
class GrouperAds final : public NetworkAdapter, public platform::GrouperInitListener {
  MECHSHIFT_TYPE(GrouperAds);

 public:
  engine::Ref<GrouperRewarded> RewardedADs;
  engine::Ref<GrouperInterstitial> InterstitialAds;
  engine::Ref<GrouperBanner> bannerAds;
  std::string gameId;
  std::string InterstilialPlacementId = "Interstitial_Android";
  std::string RewardPlacementId = "Rewarded_Android";

  void IntializeGrouperAds();
  // Both tell the format component to show and report true; the facade ignores the result.
  bool ShowInterstitial();
  bool ShowRewarded();

  void OnInitializationComplete() override;
  void OnInitializationFailed(platform::GrouperInitError error,
                              const std::string& message) override;

  // As the ad service's routing sees it.
  [[nodiscard]] std::string_view logName() const override { return "Grouper"; }
  [[nodiscard]] int priority(AdKind kind, const RemoteControl& remote) const override;
  [[nodiscard]] bool isReady(AdKind kind) const override;
  void show(AdKind kind) override;
  void load(AdKind kind) override;
  void requestBanner(platform::AdPosition position) override;
  void hideBanner() override;

 protected:
  void start() override;
};

}  // namespace ads
