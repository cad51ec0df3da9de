/*
 * Draws one day cell from values the daily panel passes in. The cell keeps no reward of its own,
 * so it can be redrawn on every refresh.
 */
#include "rewards/reward_pref.h"

#include <fmt/format.h>

#include "rewards/reward_pictures.h"

namespace rewards {

void RewardPref::reflect(engine::Reflect<RewardPref>& r) {
  r.field("background", &RewardPref::background)
      .field("defaultColor", &RewardPref::defaultColor)
      .field("currentStreakColor", &RewardPref::currentStreakColor)
      .field("dayText", &RewardPref::dayText)
      .field("rewardValue", &RewardPref::rewardValue)
      .field("rewardIcon", &RewardPref::rewardIcon)
      .field("rewardGold", &RewardPref::rewardGold)
      .field("rewardCharacter", &RewardPref::rewardCharacter);
}

void RewardPref::SetRewardData(int day, int currentStreak, Rewardd reward) {
  if (dayText) dayText->text = fmt::format("Day {}", day + 1);
  // A cell's character picture goes by the cell's day, not by the reward's picture index.
  showRewardPicture(*this, rewardIcon.get(), reward.type == Rewardd::RewardType::CHARACTER,
                    rewardGold, rewardCharacter, day);
  // The bare figure, without the reward's name; for a character it is the character index.
  if (rewardValue) rewardValue->text = std::to_string(reward.value);
  // Both numbers are 0-based, so a streak of 2 marks the cell that reads "Day 3". The colour is
  // set either way, so the mark leaves the old cell when the streak moves on.
  if (background) background->color = day == currentStreak ? currentStreakColor : defaultColor;
}

}  // namespace rewards
