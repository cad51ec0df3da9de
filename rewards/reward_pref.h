#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/widgets/fill_image.h"
#include "engine/widgets/text_label.h"
#include "rewards/reward.h"

namespace rewards {

// One day cell of the daily reward panel: its caption, the reward's figure and picture,
// and a background that marks the day the next claim pays.
class RewardPref final : public engine::Component {
  MECHSHIFT_TYPE(RewardPref);

 public:
  engine::Ref<engine::FillImage> background;
  engine::Color defaultColor{1, 1, 1, 1};
  engine::Color currentStreakColor{1, 1, 1, 1};
  engine::Ref<engine::TextLabel> dayText;
  engine::Ref<engine::TextLabel> rewardValue;
  engine::Ref<engine::FillImage> rewardIcon;
  engine::Asset<engine::Picture> rewardGold;
  std::vector<engine::Asset<engine::Picture>> rewardCharacter;  // by day

  // day is 0-based; the cell reads "Day 1" for day 0.
  void SetRewardData(int day, int currentStreak, Rewardd reward);
};

}  // namespace rewards
