/*
 * Checks the grants that pay outside the daily panel: flat payments for rewarded videos, and the
 * prizes of the daily and timed boards. In both halves a source announces something and separate
 * listener components do the paying, so the tests trigger the source and read the store. Timed
 * prizes gather under a key of their own, and the next daily prize moves that total into the coin
 * balance.
 */
#include <gtest/gtest.h>

#include "ads/ads_plugin_script.h"
#include "engine/store/store.h"
#include "platform/prizes/prize_board.h"
#include "rewards/integration_timed_rewards.h"
#include "rewards/reward_manager_script.h"
#include "rewards/rewarded_video_ad_script.h"
#include "rewards/watch_video_script.h"
#include "tests/rewards/game_world.h"

namespace rewards {
namespace {

using gametest::addTo;

struct VideoGrants : testing::Test {
  engine::World world{gametest::gameConfig()};
  // Made before any grant, so that the grants created in the tests find an ad object to listen to.
  ads::AdsPluginScript& ads = addTo<ads::AdsPluginScript>(world, "Ads");
  int coins() { return world.store().getInt("TotalEarning"); }
};

TEST_F(VideoGrants, FlatGrantPaysEveryVideoHeardWhileEnabled) {
  world.store().setInt("TotalEarning", 1000);
  auto& grant = addTo<WatchVideoScript>(world, "VideoPanel");
  // A baseline, so that only the flushes of the two grants are counted: 1000 + 2 * 300 gives the
  // 1600 below.
  const int flushes = world.store().flushesAsked();
  ads.onRewardedAdComplete.raise();
  ads.onRewardedAdComplete.raise();
  EXPECT_EQ(coins(), 1600);
  EXPECT_EQ(world.store().flushesAsked(), flushes + 2);  // each grant made durable at once
  EXPECT_EQ(grant.totalEarning, 1600);

  grant.WatchVideoButton();
  EXPECT_TRUE(grant.isWatchVideoButtonPressed);
  EXPECT_TRUE(world.log().contains("Rewarded ad is not ready yet"));
  grant.NoWatchVideo();  // hides the panel: it hears no more
  EXPECT_FALSE(grant.isWatchVideoButtonPressed);
  EXPECT_FALSE(grant.sceneObject().activeSelf());
  ads.onRewardedAdComplete.raise();
  EXPECT_EQ(coins(), 1600);
}

TEST_F(VideoGrants, EveryEnabledGrantHearsOneVideo) {
  auto& first = addTo<WatchVideoScript>(world, "First");
  addTo<WatchVideoScript>(world, "Second");
  addTo<RewardredVideoAdScript>(world, "Plain");  // shows videos, pays nothing itself
  ads.onRewardedAdComplete.raise();
  // Two grants of 300 each; the third listener adds nothing. With the first disabled, the next
  // video adds a single 300.
  EXPECT_EQ(coins(), 600);
  first.setEnabled(false);
  ads.onRewardedAdComplete.raise();
  EXPECT_EQ(coins(), 900);
  // The disabled grant has left the list, while the component that pays nothing still counts as a
  // listener.
  EXPECT_EQ(ads.onRewardedAdComplete.listenerCount(), 2u);
}

TEST_F(VideoGrants, WithoutAnAdServiceTheGrantsWaitQuietly) {
  // Removed before the grant is made, so the grant has no ad object to find.
  world.destroy(ads.sceneObject());
  world.step();
  auto& grant = addTo<WatchVideoScript>(world, "VideoPanel");
  grant.WatchVideoButton();
  EXPECT_TRUE(world.log().contains("Cannot Find Object with AdsPlugin Attached"));
  EXPECT_EQ(coins(), 0);
}

// The prizes of the daily and timed rewards component.
struct Prizes : testing::Test {
  engine::World world{gametest::gameConfig()};
  engine::PersistentStore& store = world.store();
  platform::DailyPrizes& daily = addTo<platform::DailyPrizes>(world, "DailyPrizes");
  platform::TimedPrizes& timed = addTo<platform::TimedPrizes>(world, "TimedPrizes");
  Prizes() {
    // The boards count differently: daily prizes are claimed by day from 1, timed prizes by index
    // from 0.
    daily.prizes = {{"Coins", 100}, {"Coins", 100}};
    timed.prizes = {{"Coins", 20}, {"Gems", 50}};
    addTo<RewardManagerScript>(world, "DailyListener");
    addTo<IntegrationTimedRewards>(world, "TimedListener");
  }
};

TEST_F(Prizes, TimedPrizesCollectWithoutTouchingTheBalance) {
  timed.Claim(0);
  EXPECT_EQ(store.getInt("MY_REWARD_KEY"), 20);
  EXPECT_FALSE(store.hasKey("TotalEarning"));
  // Coins and gems are added into the same total, 20 + 50 = 70; the prize's name shows only in the
  // log.
  timed.Claim(1);
  EXPECT_EQ(store.getInt("MY_REWARD_KEY"), 70);
  EXPECT_TRUE(world.log().contains("Gems"));
  EXPECT_TRUE(world.log().contains("50"));
}

TEST_F(Prizes, DailyPrizePaysTheTimedTotalOnce) {
  store.setInt("MY_REWARD_KEY", 50);
  store.setInt("TotalEarning", 1000);
  daily.Claim(1);
  EXPECT_EQ(store.getInt("character1"), 1);
  // 1000 held, 100 for the day's prize and 50 from the timed total. That total is then set to 0,
  // so the second claim adds only its own 100.
  EXPECT_EQ(store.getInt("TotalEarning"), 1150);
  EXPECT_EQ(store.getInt("MY_REWARD_KEY"), 0);
  daily.Claim(2);  // the 50 is not paid again
  EXPECT_EQ(store.getInt("TotalEarning"), 1250);
}

TEST_F(Prizes, ClaimWithoutAPrizePaysNothing) {
  // Both are just outside their range: the daily days are 1 and 2, the timed indexes 0 and 1.
  daily.Claim(3);
  timed.Claim(-1);
  // The keys must be absent, which is stricter than reading 0: a refused claim writes nothing at
  // all.
  EXPECT_FALSE(store.hasKey("TotalEarning"));
  EXPECT_FALSE(store.hasKey("MY_REWARD_KEY"));
  EXPECT_TRUE(world.log().contains("no prize 3 to claim"));
}

}  // namespace
}  // namespace rewards
