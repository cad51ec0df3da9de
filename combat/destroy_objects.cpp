/*
 * The delay is read once, at the start, so changing timeToDestroy later does not move the removal.
 */
#include "combat/destroy_objects.h"

namespace combat {

void DestroyObjects::reflect(engine::Reflect<DestroyObjects>& r) {
  r.field("timeToDestroy", &DestroyObjects::timeToDestroy);
}

void DestroyObjects::start() {
  world().destroy(sceneObject(), timeToDestroy);
}

}  // namespace combat
