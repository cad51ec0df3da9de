#pragma once

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace rewards {

// A video button with no grant of its own: it shows a rewarded video, and its handler of
// the reward event pays nothing.
class RewardredVideoAdScript final : public engine::Component {
  MECHSHIFT_TYPE(RewardredVideoAdScript);

 public:
  void ShowVideo();
  void AddReward() {}

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace rewards
