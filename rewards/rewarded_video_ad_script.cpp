/*
 * Asks the ad service for a rewarded ad, and leaves the grant to AddReward, which the service's
 * completion event calls while this component is enabled.
 */
#include "rewards/rewarded_video_ad_script.h"

#include "rewards/rewarded_ad_listener.h"

namespace rewards {

void RewardredVideoAdScript::reflect(engine::Reflect<RewardredVideoAdScript>& r) {
  r.op("ShowVideo", &RewardredVideoAdScript::ShowVideo)
      .op("AddReward", &RewardredVideoAdScript::AddReward);
}

void RewardredVideoAdScript::onEnable() {
  listenToRewardedAds(*this, &RewardredVideoAdScript::AddReward);
}

void RewardredVideoAdScript::onDisable() {
  stopListeningToRewardedAds(*this, &RewardredVideoAdScript::AddReward);
}

// Does not grant anything itself; without an ad service instance the request is dropped.
void RewardredVideoAdScript::ShowVideo() {
  if (auto* ads = ads::AdsPluginScript::Instance(world())) ads->ShowRewardedAd();
}

}  // namespace rewards
