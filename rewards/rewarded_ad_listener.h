#pragma once

#include "ads/ads_plugin_script.h"

namespace rewards {

// The video grants hear the ad service's reward event only while they are enabled: each
// adds its handler when enabled and removes the same handler when disabled.
template <class Grant>
void listenToRewardedAds(Grant& grant, void (Grant::*handler)()) {
  if (auto* ads = ads::AdsPluginScript::Instance(grant.world())) {
    ads->onRewardedAdComplete.add(&grant, handler);
  }
}

template <class Grant>
void stopListeningToRewardedAds(Grant& grant, void (Grant::*handler)()) {
  if (auto* ads = ads::AdsPluginScript::Instance(grant.world())) {
    ads->onRewardedAdComplete.remove(&grant, handler);
  }
}

}  // namespace rewards
