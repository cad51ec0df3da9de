/*
 * Registers the spawn index by name for the engine's reflection.
 */
#include "combat/spawn_information.h"

namespace combat {

void SpawnInformation::reflect(engine::Reflect<SpawnInformation>& r) {
  r.field("wayPointIndex", &SpawnInformation::wayPointIndex);
}

}  // namespace combat
