#pragma once

#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/text/format.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text_label.h"
#include "rewards/reward.h"
#include "rewards/reward_pref.h"

namespace rewards {

// The daily reward panel: one claim per claimCoolDown hours, a streak of maxStreakCount
// days that wraps to day 1, lost when more than claimDeadLine hours pass after a claim; a
// status line that invites the claim or counts down to the next one, refreshed each second.
class DailyRewardds final : public engine::Component {
  MECHSHIFT_TYPE(DailyRewardds);

 public:
  engine::Ref<engine::TextLabel> status;
  engine::Ref<engine::Button> claimBtn;
  engine::Ref<RewardPref> rewardPref;  // the day cell copied once per day
  engine::Ref<engine::SceneObject> rewardsGrid;
  std::vector<Rewardd> rewardds;  // index 0 is day 1
  engine::Ref<engine::SceneObject> claimRewardPanel;
  engine::Ref<engine::SceneObject> claimrewardIndicator;
  int maxStreakCount = 8;
  // A streak builds a cell for each of its days: content asking for more is refused.
  static constexpr int kMostStreakDays = 1000;
  float claimCoolDown = 24.0f;  // hours
  float claimDeadLine = 48.0f;  // hours
  std::vector<engine::Ref<RewardPref>> rewardCells;

  struct Statics {
    bool canClaimReward = false;  // read by the main menu when it starts
  };

  // The index of the day the next claim pays ("currentStreak").
  [[nodiscard]] int currentStreak() const;
  void setCurrentStreak(int day);
  // The universal time of the last claim of this streak ("lastClaimedTime"), or none.
  [[nodiscard]] std::optional<engine::UnixSeconds> lastClaimTime() const;
  void setLastClaimTime(std::optional<engine::UnixSeconds> time);

  void ClaimReward();
  void UpdateRewardsState();
  void UpdateRewardsUI();

 protected:
  void start() override;

 private:
  engine::Sequence RewardsStateUpdater();
  [[nodiscard]] bool& canClaimReward() { return world().statics<Statics>().canClaimReward; }
  void createRewardCells();
  void pay(const Rewardd& reward);
  [[nodiscard]] std::string countdownText() const;
  [[nodiscard]] const Rewardd* rewardOf(int day);
  void keepStreakInCycle();
  void warnIfInTheFuture(engine::UnixSeconds claimed) const;

  mutable engine::UnixSeconds warnedFutureClaim_ = 0;  // said once, not every second
};

}  // namespace rewards
