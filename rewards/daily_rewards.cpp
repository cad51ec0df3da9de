/*
 * Runs a daily claim cycle whose lasting state, the streak day and the last claim time, is read
 * from the persistent store on each use. A repeating sequence runs UpdateRewardsState, which
 * repairs the streak, works out from the stored time whether a claim is open, and redraws through
 * UpdateRewardsUI. ClaimReward relies on the flag the last pass left, pays, writes the new time
 * and day, and runs the pass again, so the button and countdown change without waiting for the
 * next refresh. The cells are created before the sequence starts, because the pass fills them.
 */
#include "rewards/daily_rewards.h"

#include <fmt/format.h>

#include "engine/store/store.h"
#include "rewards/claim_reward_panel.h"
#include "rewards/manager_for_rewards.h"
#include "shared/audio_script.h"
#include "shared/coins.h"
#include "shared/progress_keys.h"

namespace rewards {

namespace {
constexpr double kSecondsPerHour = 3600.0;
}

// canClaimReward is a static field: it lives in the world's statics, so panels in one world share
// it, and it does not depend on this component.
void DailyRewardds::reflect(engine::Reflect<DailyRewardds>& r) {
  r.field("status", &DailyRewardds::status)
      .field("claimBtn", &DailyRewardds::claimBtn)
      .field("rewardPref", &DailyRewardds::rewardPref)
      .field("rewardsGrid", &DailyRewardds::rewardsGrid)
      .field("rewardds", &DailyRewardds::rewardds)
      .field("claimRewardPanel", &DailyRewardds::claimRewardPanel)
      .field("claimrewardIndicator", &DailyRewardds::claimrewardIndicator)
      .boundedField("maxStreakCount", &DailyRewardds::maxStreakCount, 1, kMostStreakDays)
      .field("claimCoolDown", &DailyRewardds::claimCoolDown)
      .field("claimDeadLine", &DailyRewardds::claimDeadLine)
      .field("rewardCells", &DailyRewardds::rewardCells)
      .staticField("canClaimReward", &Statics::canClaimReward)
      .property("currentStreak", &DailyRewardds::currentStreak, &DailyRewardds::setCurrentStreak)
      .op("ClaimReward", &DailyRewardds::ClaimReward)
      .op("UpdateRewardsState", &DailyRewardds::UpdateRewardsState)
      .op("UpdateRewardsUI", &DailyRewardds::UpdateRewardsUI);
}

int DailyRewardds::currentStreak() const {
  return world().store().getInt(progress::CurrentStreak);
}

void DailyRewardds::setCurrentStreak(int day) {
  world().store().setInt(progress::CurrentStreak, day);
}

// Stored as ISO 8601 UTC text to the whole second. A text that cannot be read back is a
// claim time lost: it counts as no claim, and the key goes, so the next claim writes anew.
std::optional<engine::UnixSeconds> DailyRewardds::lastClaimTime() const {
  engine::PersistentStore& store = world().store();
  if (!store.hasKey(progress::LastClaimedTime)) return std::nullopt;
  const std::optional<std::string> text = store.getString(progress::LastClaimedTime);
  // An empty text counts as no claim too, but without the warning and the deletion below.
  if (text && text->empty()) return std::nullopt;
  if (auto time = text ? engine::parseDateTime(*text) : std::nullopt) {
    warnIfInTheFuture(*time);
    return time;
  }
  world().log().warning(
      fmt::format("{}: cannot read the daily claim time \"{}\"; it counts as no "
                  "claim and is deleted",
                  progress::LastClaimedTime, text ? engine::excerpt(*text) : "(not a text)"));
  // Deleting the key also keeps the warning from repeating: the next refresh finds no key and
  // leaves at the first check.
  store.deleteKey(progress::LastClaimedTime);
  return std::nullopt;
}

// A claim saved after now (a clock set back, or an edited save) blocks claims until then.
void DailyRewardds::warnIfInTheFuture(engine::UnixSeconds claimed) const {
  const int64_t now = world().clock().universalTime();
  // The claim time is read at least once per refresh, so the time already reported is remembered,
  // and only a different one is logged again.
  if (claimed <= now || claimed == warnedFutureClaim_) return;
  warnedFutureClaim_ = claimed;
  world().log().warning(fmt::format("{}: the last daily claim, {}, is after now ({})",
                                    progress::LastClaimedTime, engine::formatDateTime(claimed),
                                    engine::formatDateTime(now)));
}

// No time removes the key rather than writing a blank value, so lastClaimTime returns none at its
// key check.
void DailyRewardds::setLastClaimTime(std::optional<engine::UnixSeconds> time) {
  if (time) {
    world().store().setString(progress::LastClaimedTime, engine::formatDateTime(*time));
  } else {
    world().store().deleteKey(progress::LastClaimedTime);
  }
}

void DailyRewardds::start() {
  // This only reports; the panel still starts. With 5 rewards for 8 days, a claim at index 5 (day
  // 6) finds no reward and is refused by rewardOf.
  if (maxStreakCount < 1 || rewardds.size() < static_cast<size_t>(maxStreakCount)) {
    world().log().error(
        fmt::format("{}: DailyRewardds: rewardds holds {} rewards for a streak of "
                    "{} days; a claim on a day without a reward pays nothing",
                    sceneObject().path(), rewardds.size(), maxStreakCount));
  }
  createRewardCells();
  startSequence(RewardsStateUpdater());
}

void DailyRewardds::createRewardCells() {
  if (!rewardPref) return;
  for (int day = 0; day < maxStreakCount; ++day) {
    // Cells are appended in day order because UpdateRewardsUI takes a cell's position in
    // rewardCells as its day.
    engine::SceneObject& cell = world().instantiate(rewardPref->sceneObject(), rewardsGrid.get());
    rewardCells.emplace_back(cell.find<RewardPref>());
  }
}

engine::Sequence DailyRewardds::RewardsStateUpdater() {
  for (;;) {
    UpdateRewardsState();
    // The wait only paces the refresh. Each pass computes the elapsed time afresh from the
    // universal clock, so a late pass does not shift the cool-down.
    co_await engine::waitGameSeconds(1);
  }
}

void DailyRewardds::UpdateRewardsState() {
  // A claim is open unless the last one is still cooling down. With the default 24 and 48 hours:
  // 10 hours after a claim it is closed, at 30 it is open and the streak goes on, at 50 it is open
  // but the streak is back at day 1. Exactly 24 or 48 hours counts as open with the streak kept.
  canClaimReward() = true;
  // This comes before the redraw, which compares the streak with each cell's day, and before a
  // claim uses it as an index.
  keepStreakInCycle();
  if (const auto last = lastClaimTime()) {
    const double now = world().clock().universalTimePrecise();
    const double hours = (now - static_cast<double>(*last)) / kSecondsPerHour;
    if (hours > claimDeadLine) {
      // With the time erased, later passes find no claim, so the lost streak is reset once and not
      // on every refresh.
      setLastClaimTime(std::nullopt);
      setCurrentStreak(0);
    } else if (hours < claimCoolDown) {
      canClaimReward() = false;
    }
  }
  UpdateRewardsUI();
}

void DailyRewardds::UpdateRewardsUI() {
  const bool claimable = canClaimReward();
  if (claimBtn) claimBtn->interactable = claimable;
  engine::setActive(claimrewardIndicator, claimable);
  if (status) {
    status->text = claimable ? "Claim Your Reward! "
                             : "Come back in " + countdownText() + " for Your Next Reward ";
  }
  const int streak = currentStreak();
  // Stops at the shorter of the two lists, so a cell without a reward is left as it was.
  for (size_t day = 0; day < rewardCells.size() && day < rewardds.size(); ++day) {
    if (rewardCells[day])
      rewardCells[day]->SetRewardData(static_cast<int>(day), streak, rewardds[day]);
  }
}

// The hours, minutes and seconds components of the time left; whole days are not shown.
std::string DailyRewardds::countdownText() const {
  const auto last = lastClaimTime();
  if (!last) return engine::formatDuration(0);
  // The cool-down is in hours and the clock in seconds. Claimed 10.5 hours ago with a cool-down of
  // 24, the time left is 86400 - 37800 = 48600 seconds; the cast drops any fraction.
  const double due = static_cast<double>(*last) + claimCoolDown * kSecondsPerHour;
  return engine::formatDuration(
      static_cast<long long>(due - world().clock().universalTimePrecise()));
}

void DailyRewardds::ClaimReward() {
  if (!canClaimReward()) return;
  // The reward is looked up before anything is written, so a day without one leaves the claim time
  // and the streak untouched.
  const Rewardd* reward = rewardOf(currentStreak());
  if (reward == nullptr) return;
  {
    // Payment, claim time and streak day belong to one claim and share one write group. The inner
    // scope ends the group before the panel is shown and the state is read again.
    const engine::PersistentStore::WriteGroup claim(world().store());
    pay(*reward);
    setLastClaimTime(world().clock().universalTime());
    // With 8 days, index 7 is followed by (7 + 1) % 8 = 0, which is day 1. The divisor is at least
    // 1 here, since rewardOf found a day below maxStreakCount.
    setCurrentStreak((currentStreak() + 1) % maxStreakCount);
  }
  engine::setActive(claimRewardPanel, true);
  if (auto* panel = world().instance<ClaimRewardPanel>()) panel->Show(*reward);
  UpdateRewardsState();
  shared::clickSound(world());
}

void DailyRewardds::pay(const Rewardd& reward) {
  auto* wallet = world().instance<ManagerForRewards>();
  if (wallet == nullptr) return;
  if (reward.type == Rewardd::RewardType::CHARACTER) {
    wallet->Addcharacters(reward.value);
  } else {
    // Coins are credited directly so that they carry the DailyReward cause, and the labels then
    // need an explicit refresh; Addcharacters does its own.
    progress::Coins(world()).add(reward.value, progress::CoinCause::DailyReward);
    wallet->UpdateUI();
  }
}

// A day the reward list does not cover pays nothing rather than some other day's reward.
const Rewardd* DailyRewardds::rewardOf(int day) {
  // The sign is tested before the cast, which would turn a negative day into a huge index.
  if (day >= 0 && day < maxStreakCount && static_cast<size_t>(day) < rewardds.size()) {
    return &rewardds[static_cast<size_t>(day)];
  }
  world().log().error(
      fmt::format("{}: DailyRewardds: no reward for day {}", sceneObject().path(), day + 1));
  return nullptr;
}

// A stored day outside the cycle (a store from another build, or edited by hand) starts the
// streak again at day 1, and says so.
void DailyRewardds::keepStreakInCycle() {
  const int day = currentStreak();
  // With maxStreakCount below 1 no day could fit, and the repair would warn and write on every
  // pass, so it is skipped. With 8 days, a stored 7 is kept and a stored 8 goes back to 0.
  if (maxStreakCount < 1 || (day >= 0 && day < maxStreakCount)) return;
  world().log().warning(
      fmt::format("\"{}\" {} is outside the {} days of the streak; it starts again "
                  "at day 1",
                  progress::CurrentStreak, day, maxStreakCount));
  setCurrentStreak(0);
}

}  // namespace rewards
