#pragma once

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace platform {

// The car form: "Vertical" is the throttle (negative reverses), "Horizontal" steers. The speed
// approaches throttle * maxSpeed at `acceleration` (so releasing the throttle coasts to a stop),
// and steering turns at steerSpeed scaled by speed / maxSpeed: a standing car does not turn and
// a reversing one turns the other way, as a real car does.
class CarController final : public engine::Component {
  MECHSHIFT_TYPE(CarController);

 public:
  float maxSpeed = 20.0f;      // units per second
  float acceleration = 10.0f;  // units per second squared
  float steerSpeed = 90.0f;    // degrees per second at maxSpeed
  float speed = 0.0f;          // the current speed along the car's heading

 protected:
  void update() override;
};

}  // namespace platform
