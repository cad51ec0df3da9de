#pragma once

#include <string>

#include "engine/app/screen_orientation.h"
#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace ads {

// Every fourth interstitial request, counted from the first (the 1st, 5th, 9th ...), offers
// the app-open ad instead; requestsBefore is how many came before this one.
[[nodiscard]] constexpr bool offersAppOpenAd(int requestsBefore) {
  return requestsBefore % 4 == 0;
}

// The ad service: the one object through which the game asks for interstitials, rewarded
// videos, banners and the privacy dialog. Every operation returns at once and reports no
// failure; a caller that needs to know a rewarded video paid listens to onRewardedAdComplete.
//
// The mediation between the three networks fills the operations that need a network; until
// a network has something ready, each takes its "nothing available" path.
class AdsPluginScript final : public engine::Component {
  MECHSHIFT_TYPE(AdsPluginScript);

 public:
  enum class BannerPosition { Topleft, Topright, Top, Bottomleft, Bottomright, Bottom };

  engine::ScreenOrientation screenOrientation = engine::ScreenOrientation::Portrait;
  engine::Ref<engine::SceneObject> consentDialog;
  engine::Ref<engine::SceneObject> privacyDialog;
  engine::Ref<engine::SceneObject> rewardedNoAvailablePopup;
  engine::Ref<engine::SceneObject> loading;
  std::string privacyPolicyURL;
  engine::Event<> onRewardedAdComplete;
  int adCounter = 0;
  BannerPosition bannerPosition = BannerPosition::Bottom;

  struct Statics {
    engine::Ref<AdsPluginScript> instance;
    bool userConsent = false;
  };

  // The stored single instance; when none is stored, the first one found in the loaded
  // scenes (stored then). Null, with a line on the debug log, when there is none.
  static AdsPluginScript* Instance(engine::World& world);

  void ShowInterstitial();
  void ShowRewardedAd();
  [[nodiscard]] bool IsRewardedAvailable() const;
  [[nodiscard]] bool IsinterstitailaAvailable() const;
  void RequestInterstitial();
  void CreateAndLoadRewardedAd();
  void RequestBannerTop() { requestBanner(BannerPosition::Top); }
  void RequestBannerTopLeft() { requestBanner(BannerPosition::Topleft); }
  void RequestBannerTopRight() { requestBanner(BannerPosition::Topright); }
  void RequestBannerBottomLeft() { requestBanner(BannerPosition::Bottomleft); }
  void RequestBannerBottomRight() { requestBanner(BannerPosition::Bottomright); }
  void RequestBannerBottom() { requestBanner(BannerPosition::Bottom); }
  void ShowBanner();
  void HideBanner();
  void ShowAppOpenAd();
  void ShowPrivacyDialog();
  void RewardedNotAvailable();
  void DisablePopup();
  void DestroyInterstitial();

 protected:
  void wake() override;

 private:
  void requestBanner(BannerPosition position);
};

}  // namespace ads

MECHSHIFT_ENUM(ads::AdsPluginScript::BannerPosition,
               {"Topleft", ads::AdsPluginScript::BannerPosition::Topleft},
               {"Topright", ads::AdsPluginScript::BannerPosition::Topright},
               {"Top", ads::AdsPluginScript::BannerPosition::Top},
               {"Bottomleft", ads::AdsPluginScript::BannerPosition::Bottomleft},
               {"Bottomright", ads::AdsPluginScript::BannerPosition::Bottomright},
               {"Bottom", ads::AdsPluginScript::BannerPosition::Bottom});
