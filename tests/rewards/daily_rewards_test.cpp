/*
 * Drives the daily reward panel in a world whose clock the tests set, and checks what each claim
 * leaves in the store, on the labels and in the log. The fixture wires the panel, wallet, claim
 * panel and eight rewards, then steps once so that the cells exist before a test body runs. Tests
 * then follow one path: set the time, refresh the state, claim, read the results back. The saved
 * claim time, streak and balance carry state from one claim to the next, and some tests write them
 * directly to stage saves that ordinary claims would not leave.
 */
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/log.h"
#include "engine/store/store.h"
#include "engine/text/format.h"
#include "rewards/claim_reward_panel.h"
#include "rewards/daily_rewards.h"
#include "rewards/manager_for_rewards.h"
#include "tests/rewards/game_world.h"

namespace rewards {
namespace {

using engine::SceneObject;
using engine::TextLabel;
using gametest::addTo;
using Type = Rewardd::RewardType;

constexpr engine::UnixSeconds kHour = 3600;
constexpr engine::UnixSeconds kNewYear = 1767225600;  // 2026-01-01T00:00:00Z, the world's start

// A daily reward panel of eight days (day n pays 100 n coins, day 4 character 3), its wallet
// and claim panel, and a clock the tests set by hand.
struct DailyReward : testing::Test {
  // Declared first because members are initialized in order and the references below are all taken
  // from this world.
  engine::World world{gametest::gameConfig()};
  engine::PersistentStore& store = world.store();
  SceneObject& root = world.createObject("DailyReward");
  DailyRewardds& daily = root.add<DailyRewardds>();
  SceneObject& claimPanel = world.createObject("ClaimPanel");

  // All the wiring is done before the step at the end, since that step starts the components and
  // the cells are built from the rewards present by then.
  DailyReward() {
    daily.status = &addTo<TextLabel>(world, "Status", &root);
    daily.claimBtn = &addTo<engine::Button>(world, "Claim", &root);
    daily.claimrewardIndicator = &world.createObject("Indicator", &root);
    daily.rewardsGrid = &world.createObject("Grid", &root);
    daily.claimRewardPanel = &claimPanel;
    claimPanel.add<ClaimRewardPanel>().rewardValue = &claimPanel.add<TextLabel>();
    addTo<ManagerForRewards>(world, "Wallet");
    // The pattern for the cells. Only one day label is made here, yet after the step the panel
    // holds eight cells with labels of their own, "Day 1" to "Day 8".
    SceneObject& cell = world.createObject("Cell");
    auto& pref = cell.add<RewardPref>();
    pref.dayText = &addTo<TextLabel>(world, "Day", &cell);
    daily.rewardPref = &pref;
    for (int day = 1; day <= 8; ++day) {
      // Days count from 1 but the list from 0, so the character of day 4 sits at index 3 and day 8
      // pays 800.
      daily.rewardds.push_back(day == 4 ? Rewardd{Type::CHARACTER, 3, "Robot", 2}
                                        : Rewardd{Type::GOLD, 100 * day, "Coins", 0});
    }
    world.step();  // starts: the cells, the first state
  }

  // Between frames the clock reads exactly what was set.
  void at(engine::UnixSeconds t) {
    world.clock().setUniversalTime(t);
    // Refreshing directly applies the new time without running a frame, which would move the clock
    // on past t.
    daily.UpdateRewardsState();
  }
  // The flag is read from the world's statics, not from the component, so each test's own world
  // has its own flag.
  bool canClaim() { return world.statics<DailyRewardds::Statics>().canClaimReward; }
  int coins() { return store.getInt("TotalEarning"); }
  std::string status() { return daily.status->text; }
};

TEST_F(DailyReward, FirstClaimPaysDayOneAndStartsTheCoolDown) {
  EXPECT_TRUE(canClaim());
  EXPECT_EQ(status(), "Claim Your Reward! ");
  EXPECT_TRUE(daily.claimrewardIndicator->activeSelf());
  ASSERT_EQ(daily.rewardCells.size(), 8u);
  EXPECT_EQ(daily.rewardCells[0]->dayText->text, "Day 1");
  EXPECT_EQ(daily.rewardCells[7]->dayText->text, "Day 8");
  EXPECT_EQ(daily.rewardCells[7]->sceneObject().parent(), daily.rewardsGrid.get());

  world.step();  // a moment passes: the claim is made at a fraction of a second
  daily.ClaimReward();
  EXPECT_EQ(coins(), 100);
  EXPECT_EQ(store.getString("lastClaimedTime"), "2026-01-01T00:00:00Z");
  EXPECT_EQ(store.getInt("currentStreak"), 1);
  EXPECT_FALSE(canClaim());
  EXPECT_FALSE(daily.claimBtn->interactable);
  EXPECT_FALSE(daily.claimrewardIndicator->activeSelf());
  // The stored claim time is the whole second, while the clock is already a fraction past it.
  // Slightly less than 24 h remains, so the countdown reads 23:59:59 and not 24:00:00.
  EXPECT_EQ(status(), "Come back in 23:59:59 for Your Next Reward ");
  EXPECT_TRUE(claimPanel.activeSelf());
  EXPECT_EQ(claimPanel.find<ClaimRewardPanel>()->rewardValue->text, "Got 100 Coins");

  daily.ClaimReward();  // refused while cooling down
  EXPECT_EQ(coins(), 100);
}

TEST_F(DailyReward, ClaimTimeIsTruncatedToTheWholeSecond) {
  // The fixture's step has already used a frame of about 0.017 s, which makes the total 0.967 s.
  // Rounding to the nearest second would store 00:00:01 instead.
  world.clock().setFrameSeconds(0.95);  // 0.967 s after the start
  world.step();
  daily.ClaimReward();
  EXPECT_EQ(store.getString("lastClaimedTime"), "2026-01-01T00:00:00Z");
}

// Both edges are inclusive: a claim opens at exactly 24 h, and the streak still stands at exactly
// 48 h. One second later the streak is dropped, though the claim stays open.
TEST_F(DailyReward, CoolDownAndDeadLineEdges) {
  const struct {
    const char* when;
    engine::UnixSeconds elapsed;
    bool claimable;
    int streak;
    bool keyKept;
  } cases[] = {
      {"23:59 after", 24 * kHour - 60, false, 1, true},
      {"24 h after", 24 * kHour, true, 1, true},
      {"48 h after", 48 * kHour, true, 1, true},
      {"48 h and 1 s after", 48 * kHour + 1, true, 0, false},
      {"clock set back an hour", -kHour, false, 1, true},
  };
  for (const auto& c : cases) {
    // With an empty store the claim below is a first claim, so each case starts from streak 1 and
    // a claim time of kNewYear.
    store.clear();
    at(kNewYear);
    daily.ClaimReward();
    at(kNewYear + c.elapsed);
    EXPECT_EQ(canClaim(), c.claimable) << c.when;
    EXPECT_EQ(daily.claimBtn->interactable, c.claimable) << c.when;
    // No second claim has been made here: the refresh alone resets a lapsed streak to 0 and
    // deletes the claim time.
    EXPECT_EQ(store.getInt("currentStreak"), c.streak) << c.when;
    EXPECT_EQ(store.hasKey("lastClaimedTime"), c.keyKept) << c.when;
  }
  // Set back, the wait is 25 h: only the hours within the day show.
  EXPECT_EQ(status(), "Come back in 01:00:00 for Your Next Reward ");
}

TEST_F(DailyReward, LapsedStreakPaysDayOneAgain) {
  at(kNewYear);
  daily.ClaimReward();
  at(kNewYear + 24 * kHour);
  daily.ClaimReward();
  EXPECT_EQ(coins(), 300);
  // The limit runs from the last claim, not the first: 72 h and 1 s after the start is 48 h and 1
  // s after the second claim. The balance goes 100, 300, then 400, as day 1 is paid again.
  at(kNewYear + 72 * kHour + 1);
  daily.ClaimReward();
  EXPECT_EQ(coins(), 400);
  EXPECT_EQ(store.getInt("currentStreak"), 1);
}

TEST_F(DailyReward, EightDaysWrapToDayOne) {
  int expected = 0;
  for (int day = 1; day <= 9; ++day) {
    at(kNewYear + (day - 1) * 24 * kHour);
    daily.ClaimReward();
    // The ninth claim pays day 1 again, and day 4 adds no coins. The balance is therefore 3200
    // after eight days and 3300 after the ninth.
    const int paid = day == 9 ? 1 : day;
    if (paid != 4) expected += 100 * paid;
    EXPECT_EQ(coins(), expected) << "day " << day;
    // The streak is stored as the index of the next reward, so the eighth claim leaves 0 and not
    // 8.
    if (day == 8) {
      EXPECT_EQ(store.getInt("currentStreak"), 0);
    }
  }
  EXPECT_EQ(store.getInt("character3"), 1);  // day 4: character 3
  EXPECT_EQ(store.getInt("currentStreak"), 1);
  // The wrap itself keeps the day in the cycle: no stored day outside it to warn about.
  for (const engine::Log::Line& line : world.log().lines())
    EXPECT_EQ(line.level, engine::Log::Level::Info) << line.text;
}

TEST_F(DailyReward, CountdownShowsHoursMinutesAndSeconds) {
  at(kNewYear);
  daily.ClaimReward();
  // Leaves 2 h, 5 min and 9 s to wait: one digit each, so the padding to two digits shows.
  at(kNewYear + 24 * kHour - (2 * kHour + 5 * 60 + 9));
  EXPECT_EQ(status(), "Come back in 02:05:09 for Your Next Reward ");
  EXPECT_EQ(daily.rewardCells[1]->dayText->text, "Day 2");
}

TEST_F(DailyReward, UpdaterRefreshesEverySecondOfGameTime) {
  at(kNewYear);
  daily.ClaimReward();
  // The clock is set without at(), so only the component's own refresh during the frames can open
  // the claim. It starts one second short of the 24 h.
  world.clock().setUniversalTime(kNewYear + 24 * kHour - 1);
  gametest::advance(world, 1.0);
  EXPECT_TRUE(canClaim());
  EXPECT_EQ(status(), "Claim Your Reward! ");
}

TEST_F(DailyReward, UnreadableClaimTimeCountsAsNoClaimAndIsDeleted) {
  store.setString("lastClaimedTime", "yesterday at noon");
  // A stored streak of 2 selects index 2, which is day 3, hence the 300 coins below.
  store.setInt("currentStreak", 2);
  daily.UpdateRewardsState();
  EXPECT_TRUE(canClaim());
  EXPECT_FALSE(store.hasKey("lastClaimedTime"));
  EXPECT_TRUE(world.log().contains("\"yesterday at noon\""));
  daily.ClaimReward();
  EXPECT_EQ(coins(), 300);  // the streak itself stands
}

TEST_F(DailyReward, StoredDayOutsideTheCycleStartsAgainAtDayOne) {
  // The eight days have indexes 0 to 7, so 12 selects no reward and is replaced by 0 in the store
  // itself.
  store.setInt("currentStreak", 12);
  daily.UpdateRewardsState();
  EXPECT_EQ(store.getInt("currentStreak"), 0);
  EXPECT_TRUE(world.log().contains("\"currentStreak\" 12 is outside the 8 days"));
}

// A full balance stays full: the claim is warned of, never wrapped below 0.
TEST_F(DailyReward, AClaimOnAFullBalanceKeepsItFull) {
  store.setInt("TotalEarning", INT_MAX);
  daily.ClaimReward();
  EXPECT_EQ(coins(), INT_MAX);
  EXPECT_TRUE(world.log().contains("is full at 2147483647; 100 of the 100 coins"));
  // The day counts as claimed even though none of its coins fitted.
  EXPECT_EQ(store.getInt("currentStreak"), 1);
}

TEST_F(DailyReward, BadClaimTimesAreWarnedOfOnceAndCutShort) {
  // The world's clock stands at the start of 2026, so this claim lies in the future. It blocks
  // claiming, and the second refresh must not repeat the warning.
  store.setString("lastClaimedTime", "2030-01-01T00:00:00Z");
  daily.UpdateRewardsState();
  daily.UpdateRewardsState();
  EXPECT_EQ(world.log().count("lastClaimedTime: the last daily claim, 2030-01-01T00:00:00Z, is "
                              "after now (2026-01-01T00:00:00Z)"),
            1u);
  EXPECT_FALSE(canClaim());

  // 1 << 20 is 1048576 characters. The log gives that size but must not quote the whole value, so
  // each line stays under 1000 characters.
  store.setString("lastClaimedTime", std::string(1 << 20, 'x'));
  daily.UpdateRewardsState();
  EXPECT_TRUE(world.log().contains("(1048576 bytes)"));
  for (const auto& line : world.log().lines()) EXPECT_LT(line.text.size(), 1000u);
}

}  // namespace
}  // namespace rewards
