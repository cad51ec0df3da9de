#pragma once

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace rewards {

// The win screen's video panel: a rewarded video pays the level's reward once more, once
// per win screen.
class WatchAdToDoubleScore final : public engine::Component {
  MECHSHIFT_TYPE(WatchAdToDoubleScore);

 public:
  int doubleEarning = 0;
  bool isWatchVideoButtonPressed = false;
  bool rewardGiven = false;

  void WatchVideoButton();
  void DoubleScore();

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace rewards
