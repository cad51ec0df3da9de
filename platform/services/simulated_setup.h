#pragma once

namespace engine {
class World;
}

namespace platform {

// Copies what a script set up of the simulated services (reachability, remote
// configuration, ad networks) from one world to the next, as at a relaunch of the game.
void carrySimulatedSetUp(engine::World& from, engine::World& to);

}  // namespace platform
