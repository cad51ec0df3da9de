/*
 * Fills the type registry with the engine's types and runs the stored service adders in
 * registration order.
 */
#include "engine/core/modules.h"

#include "engine/core/world.h"

namespace engine {

Modules::Modules() {
  registerEngineTypes(types_);
}

void Modules::addServices(World& world) const {
  for (auto add : services_) add(world);
}

std::shared_ptr<const Modules> engineModules() {
  return std::make_shared<const Modules>();
}

}  // namespace engine
