#pragma once

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace rewards {

// Credits the prizes of the daily part of the daily and timed rewards component to the coin
// balance, together with the timed prizes collected since the last payout.
class RewardManagerScript final : public engine::Component {
  MECHSHIFT_TYPE(RewardManagerScript);

 public:
  void OnClaimPrizeDailyRewards(int day);

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace rewards
