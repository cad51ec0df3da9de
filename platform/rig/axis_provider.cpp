/*
 * Swaps and reads the rig's axis source, which is kept in the world's statics, so a replacement
 * made for one world leaves others alone.
 */
#include "platform/rig/axis_provider.h"

#include <utility>

#include "engine/core/world.h"

namespace platform {

AxisProvider setAxisProvider(engine::World& world, AxisProvider provider) {
  return std::exchange(world.statics<AxisHook>().provider, std::move(provider));
}

float rigAxis(engine::World& world, std::string_view name) {
  const AxisProvider& provider = world.statics<AxisHook>().provider;
  return provider ? provider(name) : world.input().axis(name);
}

}  // namespace platform
