/*
 * Trades a rewarded video for a fixed coin grant. The yes button requests the ad, and OneLifeAdd,
 * subscribed between onEnable and onDisable, pays when the reward event arrives. It keeps no
 * record of earlier payments and does not check isWatchVideoButtonPressed.
 */
#include "rewards/watch_video_script.h"

#include "engine/store/store.h"
#include "rewards/rewarded_ad_listener.h"
#include "shared/coins.h"
#include "shared/progress_keys.h"

namespace rewards {

void WatchVideoScript::reflect(engine::Reflect<WatchVideoScript>& r) {
  r.field("isWatchVideoButtonPressed", &WatchVideoScript::isWatchVideoButtonPressed)
      .field("totalEarning", &WatchVideoScript::totalEarning)
      .op("WatchVideoButton", &WatchVideoScript::WatchVideoButton)
      .op("OneLifeAdd", &WatchVideoScript::OneLifeAdd)
      .op("NoWatchVideo", &WatchVideoScript::NoWatchVideo);
}

void WatchVideoScript::onEnable() {
  listenToRewardedAds(*this, &WatchVideoScript::OneLifeAdd);
}

void WatchVideoScript::onDisable() {
  stopListeningToRewardedAds(*this, &WatchVideoScript::OneLifeAdd);
}

void WatchVideoScript::WatchVideoButton() {
  isWatchVideoButtonPressed = true;
  if (auto* ads = ads::AdsPluginScript::Instance(world())) ads->ShowRewardedAd();
}

void WatchVideoScript::OneLifeAdd() {
  // totalEarning takes the new balance that add returns, not the size of the grant: 500 coins
  // become 800, and 800 is what it holds.
  totalEarning = progress::Coins(world()).add(kGrant, progress::CoinCause::SecondLife);
  world().store().flush();
}

void WatchVideoScript::NoWatchVideo() {
  isWatchVideoButtonPressed = false;
  sceneObject().setActive(false);
}

}  // namespace rewards
