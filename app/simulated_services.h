#pragma once

#include <cstdint>

#include "app/compare.h"
#include "platform/services/ad_network_setup.h"

namespace engine {
class World;
}

namespace mechshift {

class Args;

// `expect ads NET FORMAT shows|loads OP N`.
struct AdCountCheck {
  platform::AdNetwork network;
  platform::AdFormat format;
  bool shows;  // false: loads
  CompareOp op;
  int64_t count;
};

// The verbs `network`, `remote` and `ads`: each reads its command's arguments in full and
// fills the world's simulated service; throws ScriptError for bad ones.
void setUpNetwork(engine::World& world, Args& args);
void setUpRemote(engine::World& world, Args& args);
void setUpAds(engine::World& world, Args& args);
[[nodiscard]] AdCountCheck parseAdCountCheck(Args& args);

// What the check counts: loads asked of the network, or ads it put on screen.
[[nodiscard]] int64_t countedAds(engine::World& world, const AdCountCheck& check);

}  // namespace mechshift
