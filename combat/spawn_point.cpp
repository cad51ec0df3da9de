/*
 * Reflects the Waypoint base first, then adds the occupancy state.
 */
#include "combat/spawn_point.h"

namespace combat {

void SpawnPoint::reflect(engine::Reflect<SpawnPoint>& r) {
  r.base<platform::Waypoint>().field("currentState", &SpawnPoint::currentState);
}

}  // namespace combat
