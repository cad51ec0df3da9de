// The facade's choice among the three networks: by the remote priorities of each kind of ad,
// the first network in order that has one ready is told to show it.
#include "ads/ads_plugin_script.h"
#include "ads/banner_positions.h"
#include "ads/grouper_ads.h"
#include "ads/grouper_banner.h"
#include "ads/marlin.h"
#include "ads/medaition_setting.h"
#include "ads/remote_control.h"
#include "ads/tarpon_manager.h"
#include "platform/services/grouper_network.h"
#include "platform/services/tarpon_network.h"

namespace ads {

using platform::AdNetwork;

void AdsPluginScript::ShowInterstitial() {
  if (offersAppOpenAd(adCounter++)) {
    ShowAppOpenAd();
    return;
  }
  if (const auto order = orderOf(AdKind::Interstitial))
    showFirstReady(*order, AdKind::Interstitial);
}

void AdsPluginScript::ShowRewardedAd() {
  const auto order = orderOf(AdKind::Rewarded);
  if (!order) return;
  if (!showFirstReady(*order, AdKind::Rewarded)) RewardedNotAvailable();
}

void AdsPluginScript::ShowBanner() {
  if (const auto order = orderOf(AdKind::Banner)) showFirstReady(*order, AdKind::Banner);
}

// The first network gets a new banner view at the position; the second's banner moves there;
// the third's takes the position when it is shown.
void AdsPluginScript::requestBanner(BannerPosition position) {
  if (marlin) {
    switch (position) {
      case BannerPosition::Top:
        marlin->RequestBannerTopCenter();
        break;
      case BannerPosition::Topleft:
        marlin->RequestBannerTopLeft();
        break;
      case BannerPosition::Topright:
        marlin->RequestBannerTopRight();
        break;
      case BannerPosition::Bottomleft:
        marlin->RequestBannerBottomLeft();
        break;
      case BannerPosition::Bottomright:
        marlin->RequestBannerBottomRight();
        break;
      case BannerPosition::Bottom:
        marlin->RequestBannerBottomCenter();
        break;
    }
  }
  world().service<platform::TarponNetwork>().updateBannerPosition(
      MedaitionSetting::of(world()).tarponBannerId, screenPositionOf(position));
  bannerPosition = position;
  ShowBanner();
}

// A service without a remote-configuration component tries the networks in the order a
// default delivery gives: first, second, third.
std::optional<NetworkOrder> AdsPluginScript::orderOf(AdKind kind) const {
  const ads::RemoteControl* r = RemoteControl.get();
  if (r == nullptr) return NetworkOrder{AdNetwork::First, AdNetwork::Second, AdNetwork::Third};
  switch (kind) {
    case AdKind::Interstitial:
      return networkOrder(r->marlinInitIndex, r->tarponInitIndex, r->grouperInitIndex);
    case AdKind::Rewarded:
      return networkOrder(r->marlinRewardedIndex, r->tarponRewardedIndex, r->grouperRewardedIndex);
    case AdKind::Banner:
      return networkOrder(r->marlinBannerIndex, r->tarponbannerIndex, r->grouperBannerindex);
  }
  return std::nullopt;
}

bool AdsPluginScript::showFirstReady(const NetworkOrder& order, AdKind kind) {
  for (AdNetwork network : order) {
    if (!hasReady(network, kind)) continue;
    tellToShow(network, kind);
    return true;
  }
  return false;
}

// What "ready" means differs by network: the third counts as ready for interstitials and
// rewarded videos as soon as its SDK has started.
bool AdsPluginScript::hasReady(AdNetwork network, AdKind kind) const {
  switch (network) {
    case AdNetwork::First:
      if (kind == AdKind::Interstitial) return IsinterstitailaAvailable();
      if (kind == AdKind::Rewarded) return IsRewardedAvailable();
      return marlin && marlin->bannerView != nullptr;
    case AdNetwork::Second: {
      if (!tarponManager) return false;
      if (kind == AdKind::Banner) return tarponManager->bannerLoaded;
      const MedaitionSetting& ids = MedaitionSetting::of(world());
      const auto& sdk = world().service<platform::TarponNetwork>();
      return kind == AdKind::Interstitial ? sdk.isInterstitialReady(ids.tarponIntertestialID)
                                          : sdk.isRewardedAdReady(ids.tarponRewardedID);
    }
    case AdNetwork::Third: {
      if (!grouperAdsController) return false;
      const auto& sdk = world().service<platform::GrouperNetwork>();
      return kind == AdKind::Banner ? sdk.isBannerLoaded() : sdk.isInitialized();
    }
  }
  return false;
}

void AdsPluginScript::tellToShow(AdNetwork network, AdKind kind) {
  switch (network) {
    case AdNetwork::First:
      if (kind == AdKind::Interstitial) return marlin->ShowInterstitial();
      if (kind == AdKind::Rewarded) return marlin->ShowRewarded();
      return marlin->bannerView->show();
    case AdNetwork::Second:
      if (kind == AdKind::Interstitial) return tarponManager->ShowInterstitial();
      if (kind == AdKind::Rewarded) return tarponManager->ShowRewardedAd();
      return tarponManager->ShowBanner();
    case AdNetwork::Third:
      if (kind == AdKind::Interstitial) return (void)grouperAdsController->ShowInterstitial();
      if (kind == AdKind::Rewarded) return (void)grouperAdsController->ShowRewarded();
      if (grouperAdsController->bannerAds) grouperAdsController->bannerAds->ShowBanner();
      return;
  }
}

}  // namespace ads
