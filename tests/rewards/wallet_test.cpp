/*
 * Checks the wallet that credits rewards to the store, and the two views that present a reward:
 * the day cell and the claim panel. The wallet test reads each grant back from both the store and
 * the labels. The view tests pass rewards in directly, with no daily panel involved, and compare
 * captions, pictures, colours and visibility. The views choose a character's picture by different
 * numbers, the cell by its day and the panel by the reward's own index.
 */
#include <gtest/gtest.h>

#include "engine/store/store.h"
#include "rewards/claim_reward_panel.h"
#include "rewards/manager_for_rewards.h"
#include "rewards/reward_pref.h"
#include "tests/rewards/game_world.h"

namespace rewards {
namespace {

using engine::Color;
using engine::FillImage;
using engine::Picture;
using engine::TextLabel;
using gametest::addTo;
using Type = Rewardd::RewardType;

TEST(RewardWallet, CreditsCoinsAndCharactersToTheStore) {
  engine::World world(gametest::gameConfig());
  auto& wallet = addTo<ManagerForRewards>(world, "Wallet");
  wallet.goldText = &addTo<TextLabel>(world, "Gold");
  wallet.charactersText = &addTo<TextLabel>(world, "Characters");
  // Saved before the step, because the label first takes its figure from the store when the wallet
  // starts.
  world.store().setInt("TotalEarning", 1234567);
  world.step();
  EXPECT_EQ(wallet.goldText->text, "1,234,567");

  wallet.AddGold(100);
  EXPECT_EQ(world.store().getInt("TotalEarning"), 1234667);
  // No step lies between the grant and this check: the label is refreshed by the call itself.
  EXPECT_EQ(wallet.goldText->text, "1,234,667");

  // Nothing writes the bare key "character": the grant is character 2, the figure stays 0.
  wallet.Addcharacters(2);
  // The number passed becomes part of the key and is not an amount, so character 2 is stored as a
  // 1 under "character2".
  EXPECT_EQ(world.store().getInt("character2"), 1);
  EXPECT_FALSE(world.store().hasKey("character"));
  EXPECT_EQ(wallet.charactersText->text, "0");
  EXPECT_EQ(world.instance<ManagerForRewards>(), &wallet);
}

struct RewardPictures : testing::Test {
  engine::World world{gametest::gameConfig()};
  Picture gold;
  Picture hero;
  Picture rival;
  RewardPictures() {
    gold.assetName = "coin";
    hero.assetName = "hero";
    rival.assetName = "rival";
  }
};

TEST_F(RewardPictures, DayCellShowsItsDayTheFigureAndMarksTheNextDay) {
  auto& cell = addTo<RewardPref>(world, "Cell");
  cell.background = &addTo<FillImage>(world, "Background");
  cell.rewardIcon = &addTo<FillImage>(world, "Icon");
  cell.dayText = &addTo<TextLabel>(world, "Day");
  cell.rewardValue = &addTo<TextLabel>(world, "Value");
  cell.defaultColor = Color{1, 1, 1, 1};
  cell.currentStreakColor = Color{1, 0.8f, 0, 1};
  cell.rewardGold = &gold;
  // Day 0 takes hero and day 1 rival; any later day has no picture here.
  cell.rewardCharacter = {&hero, &rival};

  // Days count from 0 and the caption adds 1. A cell is marked only when its day equals the
  // streak, so day 0 is marked at streak 0 and plain again at streak 1.
  const struct {
    int day, streak;
    Rewardd reward;
    const char* caption;
    const char* figure;
    Picture* picture;
    bool marked;
  } cases[] = {
      {0, 0, {Type::GOLD, 500, "Coins", 1}, "Day 1", "500", &gold, true},
      // A cell's character picture goes by its day, whatever the reward's picture index.
      {1, 0, {Type::CHARACTER, 3, "Robot", 0}, "Day 2", "3", &rival, false},
      {0, 1, {Type::CHARACTER, 1, "Robot", 1}, "Day 1", "1", &hero, false},
  };
  for (const auto& c : cases) {
    // One cell serves all the cases, so an earlier mark has to be cleared as well as a new one
    // set.
    cell.SetRewardData(c.day, c.streak, c.reward);
    EXPECT_EQ(cell.dayText->text, c.caption);
    EXPECT_EQ(cell.rewardValue->text, c.figure);
    EXPECT_EQ(cell.rewardIcon->picture.get(), c.picture) << c.caption;
    EXPECT_EQ(cell.background->color, c.marked ? cell.currentStreakColor : cell.defaultColor);
  }
  // A day past the pictures keeps the picture and names the mistake.
  cell.SetRewardData(5, 0, {Type::CHARACTER, 3, "Robot", 0});
  // Hero is what the last case above left behind, so finding it here shows that the picture was
  // not touched.
  EXPECT_EQ(cell.rewardIcon->picture.get(), &hero);
  EXPECT_TRUE(world.log().contains("/Cell: RewardPref: no character picture 5"));
}

TEST_F(RewardPictures, ClaimPanelHidesItselfAtStartAndAnnouncesTheGrant) {
  engine::SceneObject& object = world.createObject("ClaimPanel");
  auto& panel = object.add<ClaimRewardPanel>();
  auto& group = object.add<engine::GroupFader>();
  panel.cg = &group;
  panel.rewardIcon = &addTo<FillImage>(world, "Icon", &object);
  panel.rewardValue = &addTo<TextLabel>(world, "Text", &object);
  panel.rewardGold = &gold;
  panel.rewardCharacter = {&hero, &rival};
  // The panel can be found before its first step. This matters because its start hides the object,
  // and Show must still be able to reach it.
  EXPECT_EQ(world.instance<ClaimRewardPanel>(), &panel);
  world.step();
  EXPECT_FALSE(object.activeSelf());
  EXPECT_FALSE(group.blocksInput);

  panel.Show({Type::GOLD, 500, "Coins", 1});
  // Show has to activate the object again, as the start left it inactive.
  EXPECT_TRUE(object.activeSelf());
  EXPECT_TRUE(group.blocksInput);
  EXPECT_EQ(panel.rewardValue->text, "Got 500 Coins");
  EXPECT_EQ(panel.rewardIcon->picture.get(), &gold);  // whatever rewardno holds

  panel.Show({Type::CHARACTER, 3, "Robot", 1});
  EXPECT_EQ(panel.rewardValue->text, "Got 3 Robot");
  // The last field of the reward, 1, selects the second picture; the 3 is only the figure in the
  // text.
  EXPECT_EQ(panel.rewardIcon->picture.get(), &rival);
  // Hiding must also stop the group from blocking input, or the screen behind it would stay out of
  // reach.
  panel.Hide();
  EXPECT_FALSE(object.activeSelf());
  EXPECT_FALSE(group.blocksInput);
}

}  // namespace
}  // namespace rewards
