#pragma once

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace rewards {

// Collects the prizes of the timed part of the daily and timed rewards component into a
// running total, which the next daily prize pays out.
class IntegrationTimedRewards final : public engine::Component {
  MECHSHIFT_TYPE(IntegrationTimedRewards);

 public:
  void OnClaimPrizeTimedRewards(int index);

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace rewards
