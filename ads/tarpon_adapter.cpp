// The second network behind the ad service's routing: ready is what its SDK says of the units
// the mediation settings name.
#include "ads/mediation_setting.h"
#include "ads/remote_control.h"
#include "ads/tarpon_manager.h"

namespace ads {

int TarponManager::priority(AdKind kind, const RemoteControl& remote) const {
  return byKind(kind, remote.tarponInitIndex, remote.tarponRewardedIndex, remote.tarponbannerIndex);
}

bool TarponManager::isReady(AdKind kind) const {
  if (kind == AdKind::Banner) return bannerLoaded;
  const MedaitionSetting& ids = MedaitionSetting::of(world());
  return kind == AdKind::Interstitial ? sdk().isInterstitialReady(ids.tarponIntertestialID)
                                      : sdk().isRewardedAdReady(ids.tarponRewardedID);
}

void TarponManager::show(AdKind kind) {
  if (kind == AdKind::Interstitial) return ShowInterstitial();
  if (kind == AdKind::Rewarded) return ShowRewardedAd();
  ShowBanner();
}

void TarponManager::load(AdKind kind) {
  if (kind == AdKind::Interstitial) return LoadInterstitial();
  if (kind == AdKind::Rewarded) LoadRewardedAd();
}

// The banner moves at once, shown or not.
void TarponManager::requestBanner(platform::AdPosition position) {
  sdk().updateBannerPosition(MedaitionSetting::of(world()).tarponBannerId, position);
}

void TarponManager::hideBanner() {
  if (bannerLoaded) HideBanner();
}

}  // namespace ads
