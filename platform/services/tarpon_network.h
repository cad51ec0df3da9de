#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/service.h"
#include "platform/services/simulated_network.h"

namespace platform {

// The second ad network's SDK, simulated: started with an SDK key, it serves one banner, one
// interstitial and one rewarded unit by unit id, and reports through one event channel per
// format, on the main thread.
class TarponNetwork final : public engine::WorldService, public SimulatedNetwork {
 public:
  explicit TarponNetwork(engine::World& world) : SimulatedNetwork(world, AdNetwork::Second) {}

  enum class ErrorCode { NoFill, AdNotReady, DisplayFailed };
  // The code's name as the SDK spells it.
  [[nodiscard]] static const char* nameOf(ErrorCode code);
  struct Reward {
    std::string label;
    int amount = 0;
  };
  struct BannerChannel {
    engine::Event<std::string> loaded;
    engine::Event<std::string, ErrorCode> loadFailed;
    engine::Event<std::string> clicked;
    engine::Event<std::string> revenuePaid;
  };
  struct InterstitialChannel {
    engine::Event<std::string> loaded;
    engine::Event<std::string, ErrorCode> loadFailed;
    engine::Event<std::string, ErrorCode> displayFailed;
    engine::Event<std::string> hidden;
    engine::Event<std::string> revenuePaid;
  };
  struct RewardedChannel {
    engine::Event<std::string> loaded;
    engine::Event<std::string, ErrorCode> loadFailed;
    engine::Event<std::string, ErrorCode> displayFailed;
    engine::Event<std::string> displayed;
    engine::Event<std::string> clicked;
    engine::Event<std::string> hidden;
    engine::Event<std::string, Reward> receivedReward;
    engine::Event<std::string> revenuePaid;
  };

  engine::Event<> initialized;
  BannerChannel banners;
  InterstitialChannel interstitials;
  RewardedChannel rewardedAds;

  // The key is held and never shown; only a check can compare it.
  void setSdkKey(std::string key) { sdkKey_ = std::move(key); }
  [[nodiscard]] bool sdkKeyIs(std::string_view key) const { return sdkKey_ == key; }
  void initialize();

  void loadInterstitial(const std::string& unitId);
  [[nodiscard]] bool isInterstitialReady(const std::string& unitId) const;
  void showInterstitial(const std::string& unitId);
  void loadRewardedAd(const std::string& unitId);
  [[nodiscard]] bool isRewardedAdReady(const std::string& unitId) const;
  void showRewardedAd(const std::string& unitId);

  void createBanner(const std::string& unitId, AdPosition position);
  void updateBannerPosition(const std::string& unitId, AdPosition position);
  void showBanner(const std::string& unitId);
  void hideBanner(const std::string& unitId);
  [[nodiscard]] std::optional<AdPosition> bannerPosition(const std::string& unitId) const;
  [[nodiscard]] bool isBannerShown(const std::string& unitId) const;
  [[nodiscard]] std::optional<BannerState> banner() const override;

 private:
  struct Banner {
    AdPosition position = AdPosition::TopCenter;
    bool loaded = false;
    bool shown = false;
  };
  static constexpr uint64_t kSdk = 1;  // the SDK itself holds every fill
  void countBannerIfOnScreen(const Banner& banner, bool wasOnScreen);

  std::string sdkKey_;
  std::map<std::string, Banner> banners_;
  std::string lastBanner_;
};

}  // namespace platform
