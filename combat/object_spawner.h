#pragma once

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace combat {

// Marks an object as a spawner in the scene; it has no behaviour of its own.
class ObjectSpawner final : public engine::Component {
  MECHSHIFT_TYPE(ObjectSpawner);
};

}  // namespace combat
