/*
 * Loads and shows the third network's rewarded video and raises the service's reward event when
 * one is completed. The first load is made without a listener; later ones go through loadListened,
 * which counts them until they report back. That count and the pending invoke together keep failed
 * loads from multiplying. A completed show or a failed one asks for the next load directly, while
 * a failed load asks through ReloadRewardedAd.
 */
#include "ads/grouper_rewarded.h"

#include "ads/ads_plugin_script.h"
#include "ads/grouper_ads.h"

namespace ads {

void GrouperRewarded::reflect(engine::Reflect<GrouperRewarded>& r) {
  r.field("ads", &GrouperRewarded::ads)
      .field("rewardedLoaded", &GrouperRewarded::rewardedLoaded)
      .op("LoadRewardedAd", &GrouperRewarded::LoadRewardedAd)
      .op("ShowRewardedAd", &GrouperRewarded::ShowRewardedAd)
      .op("ReloadRewardedAd", &GrouperRewarded::ReloadRewardedAd);
}

// Without its root the component has no placement and asks for nothing.
const std::string* GrouperRewarded::placement() const {
  // Points into the root's own string, so use it at once and do not keep it.
  return ads ? &ads->RewardPlacementId : nullptr;
}

void GrouperRewarded::LoadRewardedAd() {
  const std::string* p = placement();
  if (p == nullptr) return;
  world().log().info("Loading Ad: " + *p);
  world().service<platform::GrouperNetwork>().load(*p);
}

void GrouperRewarded::loadListened() {
  const std::string* p = placement();
  if (p == nullptr) return;
  // Counted before the call, because the load may report at once. Counted afterwards, such a
  // report would find 0 and leave it, and the count would then rise to 1 with nothing in flight,
  // blocking later retries.
  ++listenedLoads_;
  world().service<platform::GrouperNetwork>().load(*p, *this);
}

void GrouperRewarded::ShowRewardedAd() {
  if (const std::string* p = placement()) {
    world().service<platform::GrouperNetwork>().show(*p, *this);
  }
}

void GrouperRewarded::ReloadRewardedAd() {
  loadListened();
}

void GrouperRewarded::OnGrouperAdsAdLoaded(const std::string& placement) {
  if (listenedLoads_ > 0) --listenedLoads_;
  world().log().info("Ad Loaded: " + placement);
  rewardedLoaded = true;
}

void GrouperRewarded::OnGrouperAdsShowComplete(const std::string& /*placement*/,
                                               platform::GrouperShowCompletion completion) {
  // Any other completion ends here: no reward, no reload, and the loaded flag unchanged.
  if (completion != platform::GrouperShowCompletion::Completed) return;
  world().log().info("Grouper Ads Rewarded Ad Completed");
  if (AdsPluginScript* service = AdsPluginScript::Instance(world())) {
    service->onRewardedAdComplete.raise();
  }
  loadListened();
  rewardedLoaded = false;
}

// A placement that keeps failing is asked again one frame later, never by several loads at
// once, so a network that fails at once cannot storm.
void GrouperRewarded::OnGrouperAdsFailedToLoad(const std::string& placement,
                                               platform::GrouperLoadError error,
                                               const std::string& message) {
  if (listenedLoads_ > 0) --listenedLoads_;
  rewardedLoaded = false;
  world().log().info("Error loading Ad Unit " + placement + ": " + platform::nameOf(error) + " - " +
                     message);
  // Only the last outstanding load to fail schedules a retry. With two in flight, the first
  // failure takes the count from 2 to 1 and does nothing more; the second takes it to 0 and
  // schedules one reload. The isInvoking test stops a second from being queued beside it.
  if (listenedLoads_ == 0 && !isInvoking("ReloadRewardedAd")) {
    // Deferred instead of called directly, since a load that fails at once would otherwise call
    // back into this method again and again.
    invoke("ReloadRewardedAd", engine::realSeconds(0));
  }
}

void GrouperRewarded::OnGrouperAdsShowFailure(const std::string& placement,
                                              platform::GrouperShowError error,
                                              const std::string& message) {
  world().log().info("Error showing Ad Unit " + placement + ": " + platform::nameOf(error) + " - " +
                     message);
  // No reward is raised for a failed show; only a replacement is requested.
  loadListened();
}

void GrouperRewarded::OnGrouperAdsShowStart(const std::string& /*placement*/) {}

void GrouperRewarded::OnGrouperAdsShowClick(const std::string& /*placement*/) {}

}  // namespace ads
