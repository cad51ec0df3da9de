/*
 * Checks what a finished rewarded video pays on the win screen. No ad is played: the tests raise
 * the ad object's completion event, and the components listening at that moment pay into the saved
 * balance. The doubling panel listens only while its object is active, so the fixture prepares the
 * level, balance and reward text first and shows the panel last.
 */
#include <gtest/gtest.h>

#include "ads/ads_plugin_script.h"
#include "engine/store/store.h"
#include "engine/widgets/text_label.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_data.h"
#include "rewards/watch_ad_to_double_score.h"
#include "rewards/watch_video_script.h"
#include "tests/rewards/game_world.h"

namespace rewards {
namespace {

using gametest::addTo;

// The win screen of level 2, whose reward is 250, paid already: the balance reads 1250.
struct WinScreen : testing::Test {
  engine::World world{gametest::gameConfig()};
  engine::PersistentStore& store = world.store();
  ads::AdsPluginScript& ads = addTo<ads::AdsPluginScript>(world, "Ads");
  gameplay::LevelDataSO table;
  gameplay::GameManager& game = addTo<gameplay::GameManager>(world, "GameManager");
  engine::SceneObject& videoPanel = world.createObject("WatchVideoPanel");
  WatchAdToDoubleScore* doubling = nullptr;

  WinScreen() {
    // The table is indexed by the level number itself, so level 2 needs three entries.
    table.levelsPointBase.resize(3);
    table.levelsPointBase[2].levelReward = 250;
    game.levelData = &table;
    game.winRewardText = &addTo<engine::TextLabel>(world, "RewardText");
    store.setInt("Level", 2);
    store.setInt("TotalEarning", 1250);
    world.step();
    // Hidden while the component is added, so that it is first enabled by the setActive(true)
    // below, once the reward text is in place.
    videoPanel.setActive(false);
    doubling = &videoPanel.add<WatchAdToDoubleScore>();
    game.winRewardText->text = "250";
    videoPanel.setActive(true);  // the video button on the win screen shows it
  }
  int coins() { return store.getInt("TotalEarning"); }
};

TEST_F(WinScreen, VideoDoublesTheLevelRewardOnce) {
  doubling->WatchVideoButton();
  EXPECT_TRUE(doubling->isWatchVideoButtonPressed);
  // Counted from here, because the setup may have asked for flushes already.
  const int flushes = store.flushesAsked();
  ads.onRewardedAdComplete.raise();
  EXPECT_EQ(coins(), 1500);
  EXPECT_EQ(store.flushesAsked(), flushes + 1);  // made durable at once
  EXPECT_EQ(doubling->doubleEarning, 250);
  EXPECT_TRUE(doubling->rewardGiven);
  EXPECT_FALSE(videoPanel.activeSelf());
  gametest::advance(world, 2.6);
  // The leading space is part of the text.
  EXPECT_EQ(game.winRewardText->text, " 500");

  // Shown again somehow, the panel hears another video but pays nothing more.
  videoPanel.setActive(true);
  ads.onRewardedAdComplete.raise();
  EXPECT_EQ(coins(), 1500);
}

TEST_F(WinScreen, ClosingThePanelRestoresTheTimeScale) {
  // Stands for a paused game: hiding the panel must put the scale back to 1 by itself.
  world.clock().setTimeScale(0.0f);
  videoPanel.setActive(false);
  EXPECT_EQ(world.clock().timeScale(), 1.0f);
  ads.onRewardedAdComplete.raise();  // no longer listening
  EXPECT_EQ(coins(), 1250);
}

TEST_F(WinScreen, OneVideoPaysTheDoublingAndAFlatGrant) {
  addTo<WatchVideoScript>(world, "FlatGrantPanel");
  ads.onRewardedAdComplete.raise();
  // Both components hear the same event: 250 from the doubling and 300 from the flat grant.
  EXPECT_EQ(coins(), 1250 + 250 + 300);
}

}  // namespace
}  // namespace rewards
