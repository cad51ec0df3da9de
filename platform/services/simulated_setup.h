#pragma once

#include <optional>

#include "platform/services/ad_network_setup.h"

namespace engine {
class World;
}

namespace platform {

// Copies what a script set up of the simulated services (reachability, remote
// configuration, ad networks) from one world to the next, as at a relaunch of the game.
void carrySimulatedSetUp(engine::World& from, engine::World& to);

// That simulated network's banner as it stands; none when it has made none.
[[nodiscard]] std::optional<BannerState> bannerOf(engine::World& world, AdNetwork network);

}  // namespace platform
