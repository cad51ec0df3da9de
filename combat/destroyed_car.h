#pragma once

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace combat {

// On a car's wreck, whose parts are rigid bodies: each time it is enabled, the parts burst
// away from a fixed point of the world.
class DestroyedCar final : public engine::Component {
  MECHSHIFT_TYPE(DestroyedCar);

 public:
  static constexpr float kForce = 150.0f;
  static constexpr glm::vec3 kCentre{100.0f, 50.0f, 100.0f};
  static constexpr float kRadius = 50.0f;

 protected:
  void onEnable() override;
};

}  // namespace combat
