/*
 * Drives the car frame by frame: the throttle moves the speed, the new speed scales the steering,
 * and the car then moves along its new heading.
 */
#include "platform/forms/car_controller.h"

#include <algorithm>

#include "engine/core/world.h"
#include "platform/forms/steering.h"

namespace platform {

void CarController::reflect(engine::Reflect<CarController>& r) {
  r.field("maxSpeed", &CarController::maxSpeed)
      .field("acceleration", &CarController::acceleration)
      .field("steerSpeed", &CarController::steerSpeed)
      .field("speed", &CarController::speed);
}

void CarController::update() {
  const float dt = world().clock().deltaTime();
  const engine::Input& input = world().input();
  const float wanted = std::clamp(input.axis(kVerticalAxis), -1.0f, 1.0f) * maxSpeed;
  // Never negative, so that the clamp below stays well defined whatever the content says.
  const float change = std::max(acceleration, 0.0f) * dt;
  // At speed 5 with 20 wanted, acceleration 10 and a 0.1 second frame, the speed becomes 6.
  speed = std::clamp(wanted, speed - change, speed + change);
  engine::SceneObject& object = sceneObject();
  // Keeps the sign of the speed, which reverses the steering when backing up; a maxSpeed of zero
  // gives no grip instead of a division by zero.
  const float grip = maxSpeed > 0.0f ? speed / maxSpeed : 0.0f;
  const float heading =
      headingOf(object.forward()) + input.axis(kHorizontalAxis) * steerSpeed * grip * dt;
  face(object, heading);
  object.setPosition(object.position() + headingDirection(heading) * speed * dt);
}

}  // namespace platform
