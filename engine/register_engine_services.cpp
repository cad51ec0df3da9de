#include "engine/core/world.h"
#include "engine/reflect/registry.h"

namespace engine {

void addEngineServices(World& /*world*/) {}

}  // namespace engine
