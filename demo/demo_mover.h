#pragma once

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace demo {

// Moves its object by the touch-input layer's Horizontal and Vertical axes every frame, in
// world units per second of game time.
class DemoMover final : public engine::Component {
  MECHSHIFT_TYPE(DemoMover);

 public:
  float speed = 1.0f;

 protected:
  void update() override;
};

}  // namespace demo
