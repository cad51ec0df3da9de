#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ads/network_adapter.h"
#include "engine/app/screen_orientation.h"
#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace ads {

class Marlin;
class GrouperAds;
class TarponManager;
class RemoteControl;

// Every fourth interstitial request, counted from the first (the 1st, 5th, 9th ...), offers
// the app-open ad instead; requestsBefore is how many came before this one.
[[nodiscard]] constexpr bool offersAppOpenAd(int requestsBefore) {
  return requestsBefore % 4 == 0;
}

// The ad service: the one object through which the game asks for interstitials, rewarded
// videos, banners and the privacy dialog. Every operation returns at once and reports no
// failure; a caller that needs to know a rewarded video paid listens to onRewardedAdComplete.
//
// It mediates between the ad networks on its object and below it (NetworkAdapter): for each
// request it tries them in the order the remote priorities name and tells the first one
// with something ready to show it. It runs
// the consent dialog on the first launch, then starts the first network (when the remote
// ads switch is on) and loads the scene that follows.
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
  engine::Ref<Marlin> marlin;
  engine::Ref<GrouperAds> grouperAdsController;
  engine::Ref<TarponManager> tarponManager;
  engine::Ref<ads::RemoteControl> RemoteControl;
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

  // The consent dialog's buttons.
  void AcceptedGDPR();
  void DoNotAcceptGDPR();
  void TermsOfServiceDialogClosed();

 protected:
  void wake() override;
  void start() override;

 private:
  void requestBanner(BannerPosition position);
  // The networks found on the service's object and below it as it started, in the
  // hierarchy's order; those since destroyed are left out.
  [[nodiscard]] std::vector<NetworkAdapter*> networks() const;
  // The networks in the order the remote priorities of kind name; none when they name none.
  [[nodiscard]] std::optional<std::vector<NetworkAdapter*>> orderOf(AdKind kind) const;
  // Tells the first network in order that has one ready to show it; false when none has.
  bool showFirstReady(std::span<NetworkAdapter* const> order, AdKind kind);
  void load(AdKind kind);

  std::vector<engine::Ref<NetworkAdapter>> networks_;
};

}  // namespace ads

MECHSHIFT_ENUM(ads::AdsPluginScript::BannerPosition,
               {"Topleft", ads::AdsPluginScript::BannerPosition::Topleft},
               {"Topright", ads::AdsPluginScript::BannerPosition::Topright},
               {"Top", ads::AdsPluginScript::BannerPosition::Top},
               {"Bottomleft", ads::AdsPluginScript::BannerPosition::Bottomleft},
               {"Bottomright", ads::AdsPluginScript::BannerPosition::Bottomright},
               {"Bottom", ads::AdsPluginScript::BannerPosition::Bottom});
