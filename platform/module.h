#pragma once

namespace engine {
class Modules;
}

namespace platform {

// The platform's types (rig, waypoints, traffic, minimap, forms, weapons, the daily and
// timed rewards) and its world services (the simulated networks and remote services).
void registerModule(engine::Modules& modules);

}  // namespace platform
