#pragma once

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace combat {

// On a flying enemy: the spawn point it came from, as an index into the spawner's points.
class SpawnInformation final : public engine::Component {
  MECHSHIFT_TYPE(SpawnInformation);

 public:
  int wayPointIndex = 0;
};

}  // namespace combat
