#pragma once

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace combat {

// When it starts, its object is destroyed timeToDestroy seconds later.
class DestroyObjects final : public engine::Component {
  MECHSHIFT_TYPE(DestroyObjects);

 public:
  float timeToDestroy = 0.0f;

 protected:
  void start() override;
};

}  // namespace combat
