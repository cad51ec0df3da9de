#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/marlin_units.h"
#include "ads/network_adapter.h"
#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "platform/services/marlin_network.h"

namespace ads {

// The first network's adapter, on the ad service's own object: banners at six positions,
// interstitials, rewarded videos and app-open ads. It walks through the three unit ids of a
// format when loads fail, retries failed loads on an exponential timer up to a limit, and
// moves every SDK event to the next frame through the SDK's event executor.
class Marlin final : public NetworkAdapter {
  MECHSHIFT_TYPE(Marlin);

 public:
  enum class BannerType { topCenter, topLeft, topRight, bottomCenter, bottomLeft, bottomRight };

  std::shared_ptr<platform::MarlinBannerView> bannerView;
  std::shared_ptr<platform::MarlinInterstitialAd> interstitialAd;
  std::shared_ptr<platform::MarlinRewardedAd> rewardedAd;
  int interstitialFailedCounter = 0;
  int bannerFailedCounter = 0;
  int rewardedFailedCounter = 0;
  int initAdIndex = 0;
  int bannerIndex = 0;
  int rewardedIndex = 0;
  float currentTimeScale = 0;
  bool isInterstitialStopped = false;
  bool isRewardedStopped = false;
  bool initLoaded = false;
  bool bannerLoaded = false;
  bool rewardedLoaded = false;
  std::vector<std::string> testDevices = {
      "0000000000000000000000000000000A", "0000000000000000000000000000000B",
      "0000000000000000000000000000000C", "0000000000000000000000000000000D"};
  BannerType bannerType = BannerType::topCenter;
  std::string AD_UNIT_ID;  // empty until the first app-open load picks its unit
  std::shared_ptr<platform::MarlinAppOpenAd> ad;
  int appOpenIndex = 0;
  int appOpenFailedToLoadCounter = 0;
  double loadTime = 0;  // universal time, in seconds, when `ad` loaded
  bool appOpenStopped = false;
  bool isShowingAd = false;

  void InitializeMobileAds();
  void RequestBannerTopCenter() { requestBanner(BannerType::topCenter); }
  void RequestBannerTopLeft() { requestBanner(BannerType::topLeft); }
  void RequestBannerTopRight() { requestBanner(BannerType::topRight); }
  void RequestBannerBottomCenter() { requestBanner(BannerType::bottomCenter); }
  void RequestBannerBottomLeft() { requestBanner(BannerType::bottomLeft); }
  void RequestBannerBottomRight() { requestBanner(BannerType::bottomRight); }
  void RequestBannerAgain();
  void ShowBanner();
  void HideBanner();

  void RequestInit(int initIndex);
  void ReInitializeInit();
  void ShowInterstitial();

  void CreateAndLoadRewardedAd();
  void RequestRewarded();
  void ShowRewarded();

  void LoadAd();
  void LoadAppOpenAgain();
  [[nodiscard]] bool IsAdAvailable() const;
  void ShowAdIfAvailable();

  [[nodiscard]] platform::MarlinAdRequest CreateAdRequest();

  // As the ad service's routing sees it.
  [[nodiscard]] std::string_view logName() const override { return "Marlin"; }
  [[nodiscard]] int priority(AdKind kind, const RemoteControl& remote) const override;
  [[nodiscard]] bool isReady(AdKind kind) const override;
  void show(AdKind kind) override;
  void load(AdKind kind) override;
  void requestBanner(platform::AdPosition position) override;
  void hideBanner() override;

 protected:
  void wake() override;

 private:
  [[nodiscard]] platform::MarlinNetwork& network() const;
  void requestBanner(BannerType type);
  // The retry rule: schedules target and returns true, or false at the limit.
  bool retryLater(int& counter, std::string_view target);
  // The retry rule for a format that gives up at the limit: it writes why and stops.
  void retryOrStop(int& counter, std::string_view target, bool& stopped, const char* stoppedText);
  // Releases the current ad; moves the index on when neither it nor the flag says it loaded.
  template <class Ad>
  void releaseAndMoveOn(std::shared_ptr<Ad>& current, bool loadedFlag, int& index,
                        const std::vector<std::string>& ids);
  // Attaches an SDK event whose work runs on the main thread in the next frame.
  template <class... A>
  void relay(engine::Event<A...>& event, void (Marlin::*work)(A...));

  void onBannerLoaded();
  void onBannerFailedToLoad(platform::MarlinAdError error);
  void onBannerOpening();
  void onBannerClosed();
  void onInterstitialLoaded();
  void onInterstitialFailedToLoad(platform::MarlinAdError error);
  void onInterstitialOpening();
  void onInterstitialClosed();
  void onRewardedLoaded();
  void onRewardedFailedToLoad(platform::MarlinAdError error);
  void onRewardedOpening();
  void onRewardedFailedToShow(platform::MarlinAdError error);
  void onRewardedEarned(platform::MarlinReward reward);
  void onRewardedClosed();
  void onAppOpenLoaded(std::shared_ptr<platform::MarlinAppOpenAd> loaded,
                       std::optional<platform::MarlinAdError> error);
  void onAppOpenDismissed();
  void onAppOpenFailedToPresent(platform::MarlinAdError error);
  void onAppOpenPresented();
  void onAppOpenImpression();
  void onAppOpenPaid(platform::MarlinAdValue value);
  void log(std::string text);
};

template <class Ad>
void Marlin::releaseAndMoveOn(std::shared_ptr<Ad>& current, bool loadedFlag, int& index,
                              const std::vector<std::string>& ids) {
  const bool hadLoaded = current && current->isLoaded();
  if (current) current->destroy();
  if (!hadLoaded && !loadedFlag) index = nextUnit(ids, index);
}

template <class... A>
void Marlin::relay(engine::Event<A...>& event, void (Marlin::*work)(A...)) {
  event.add([self = engine::Ref<Marlin>(this), work](A... args) {
    Marlin* marlin = self.get();
    if (marlin == nullptr) return;
    marlin->network().runOnMainThread([self, work, args...] {
      if (Marlin* m = self.get()) (m->*work)(args...);
    });
  });
}

}  // namespace ads

MECHSHIFT_ENUM(ads::Marlin::BannerType, {"topCenter", ads::Marlin::BannerType::topCenter},
               {"topLeft", ads::Marlin::BannerType::topLeft},
               {"topRight", ads::Marlin::BannerType::topRight},
               {"bottomCenter", ads::Marlin::BannerType::bottomCenter},
               {"bottomLeft", ads::Marlin::BannerType::bottomLeft},
               {"bottomRight", ads::Marlin::BannerType::bottomRight});
