#pragma once

#include <functional>
#include <string_view>

namespace engine {
class World;
}

namespace platform {

// Reads a named input axis (such as "Mouse X") as a value, usually within -1..1.
using AxisProvider = std::function<float(std::string_view)>;

// The world's axis source for the camera rig, so that tests and touch controls can feed the
// rig without touching the world's input. Empty means the world's own input.
struct AxisHook {
  AxisProvider provider;
};

// Replaces the world's axis source and returns the one it replaced; an empty provider
// restores reading world.input().
AxisProvider setAxisProvider(engine::World& world, AxisProvider provider);

// The axis through the world's current source.
[[nodiscard]] float rigAxis(engine::World& world, std::string_view name);

}  // namespace platform
