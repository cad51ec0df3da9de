// The first network behind the ad service's routing: ready is what its ad objects say.
#include "ads/marlin.h"
#include "ads/remote_control.h"

namespace ads {

int Marlin::priority(AdKind kind, const RemoteControl& remote) const {
  return byKind(kind, remote.marlinInitIndex, remote.marlinRewardedIndex, remote.marlinBannerIndex);
}

bool Marlin::isReady(AdKind kind) const {
  if (kind == AdKind::Interstitial) return interstitialAd && interstitialAd->isLoaded();
  if (kind == AdKind::Rewarded) return rewardedAd && rewardedAd->isLoaded();
  return bannerView != nullptr;
}

void Marlin::show(AdKind kind) {
  if (kind == AdKind::Interstitial) return ShowInterstitial();
  if (kind == AdKind::Rewarded) return ShowRewarded();
  ShowBanner();
}

void Marlin::load(AdKind kind) {
  if (kind == AdKind::Interstitial) return RequestInit(0);
  if (kind == AdKind::Rewarded) CreateAndLoadRewardedAd();
}

}  // namespace ads
