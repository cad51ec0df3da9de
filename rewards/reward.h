#pragma once

#include <string>

#include "engine/reflect/reflect.h"

namespace rewards {

// One day's reward of the daily streak: coins, or a character.
struct Rewardd {
  MECHSHIFT_TYPE(Rewardd);

 public:
  enum class RewardType { GOLD, CHARACTER };

  RewardType type = RewardType::GOLD;
  int value = 0;     // coins, or the character index granted; the cell's figure
  std::string name;  // the word after the figure on the claim panel
  int rewardno = 0;  // the character picture on the claim panel
};

}  // namespace rewards

MECHSHIFT_ENUM(rewards::Rewardd::RewardType, {"GOLD", rewards::Rewardd::RewardType::GOLD},
               {"CHARACTER", rewards::Rewardd::RewardType::CHARACTER});
