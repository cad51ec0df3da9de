// The third network behind the ad service's routing: it counts as ready for interstitials and
// rewarded videos as soon as its SDK has started, loads its own ads, and puts its banner where
// the service's banner position says when it shows it.
#include "ads/grouper_ads.h"
#include "ads/grouper_banner.h"
#include "ads/remote_control.h"

namespace ads {

int GrouperAds::priority(AdKind kind, const RemoteControl& remote) const {
  return byKind(kind, remote.grouperInitIndex, remote.grouperRewardedIndex,
                remote.grouperBannerindex);
}

bool GrouperAds::isReady(AdKind kind) const {
  const auto& sdk = world().service<platform::GrouperNetwork>();
  return kind == AdKind::Banner ? sdk.isBannerLoaded() : sdk.isInitialized();
}

void GrouperAds::show(AdKind kind) {
  if (kind == AdKind::Interstitial) return (void)ShowInterstitial();
  if (kind == AdKind::Rewarded) return (void)ShowRewarded();
  if (bannerAds) bannerAds->ShowBanner();
}

void GrouperAds::load(AdKind /*kind*/) {}

void GrouperAds::requestBanner(platform::AdPosition /*position*/) {}

// Its SDK has no way to take a banner down.
void GrouperAds::hideBanner() {}

}  // namespace ads
