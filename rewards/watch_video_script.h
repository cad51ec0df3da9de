#pragma once

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace rewards {

// A video panel with a yes and a no button: every rewarded video heard while it is enabled
// pays a flat 300 coins.
class WatchVideoScript final : public engine::Component {
  MECHSHIFT_TYPE(WatchVideoScript);

 public:
  static constexpr int kGrant = 300;

  bool isWatchVideoButtonPressed = false;
  int totalEarning = 0;

  void WatchVideoButton();
  void OneLifeAdd();
  void NoWatchVideo();

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace rewards
