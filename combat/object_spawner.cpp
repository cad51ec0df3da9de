#include "combat/object_spawner.h"

namespace combat {

void ObjectSpawner::reflect(engine::Reflect<ObjectSpawner>& /*r*/) {}

}  // namespace combat
