/*
 * Turns a finished rewarded video into a second payment of the level's reward. The button only
 * asks for an ad; the payment is made in DoubleScore, which is hooked to the rewarded-ad event
 * while the component is enabled. rewardGiven latches after the first payment and nothing here
 * clears it, so later events pay nothing.
 */
#include "rewards/watch_ad_to_double_score.h"

#include <fmt/format.h>

#include "engine/store/store.h"
#include "engine/tween/tweens.h"
#include "gameplay/level_payout.h"
#include "rewards/rewarded_ad_listener.h"
#include "shared/coins.h"
#include "shared/progress_keys.h"

namespace rewards {

void WatchAdToDoubleScore::reflect(engine::Reflect<WatchAdToDoubleScore>& r) {
  r.field("doubleEarning", &WatchAdToDoubleScore::doubleEarning)
      .field("isWatchVideoButtonPressed", &WatchAdToDoubleScore::isWatchVideoButtonPressed)
      .field("rewardGiven", &WatchAdToDoubleScore::rewardGiven)
      .op("WatchVideoButton", &WatchAdToDoubleScore::WatchVideoButton)
      .op("DoubleScore", &WatchAdToDoubleScore::DoubleScore);
}

void WatchAdToDoubleScore::onEnable() {
  listenToRewardedAds(*this, &WatchAdToDoubleScore::DoubleScore);
}

void WatchAdToDoubleScore::onDisable() {
  stopListeningToRewardedAds(*this, &WatchAdToDoubleScore::DoubleScore);
  // Restores normal speed whatever scale was in force, so that closing the panel cannot leave the
  // game slowed or halted.
  world().clock().setTimeScale(1.0f);
}

void WatchAdToDoubleScore::WatchVideoButton() {
  if (auto* ads = ads::AdsPluginScript::Instance(world())) ads->ShowRewardedAd();
  // Set even when no ads plugin was found: it records the press, not a shown ad.
  isWatchVideoButtonPressed = true;
}

void WatchAdToDoubleScore::DoubleScore() {
  if (rewardGiven) return;
  const auto* level = gameplay::levelPayout(world());
  // Leaves rewardGiven false, so a later event can still pay once a payout exists.
  if (level == nullptr) return;
  doubleEarning = level->levelReward();
  // The label shows the doubled figure but the balance gains a single share: a reward of 150
  // displays 300 and adds 150.
  if (engine::TextLabel* label = level->winRewardLabel()) {
    world().service<engine::Tweens>().tweenText(*label, fmt::format(" {}", 2 * doubleEarning), 2.5f,
                                                true, engine::ScrambleMode::Numerals, "00");
  }
  progress::Coins(world()).add(doubleEarning, progress::CoinCause::Video);
  world().store().flush();
  sceneObject().setActive(false);
  rewardGiven = true;
}

}  // namespace rewards
