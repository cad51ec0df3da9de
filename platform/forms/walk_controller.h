#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/kept_lookup.h"
#include "engine/reflect/reflect.h"

namespace engine {
class RigidBody;
}

namespace platform {

// A form that walks on the ground (the robot, the dinosaur). The stick is read in world
// directions, as the camera looks along +Z: "Horizontal" moves along +X (a strafe), "Vertical"
// along +Z; the form moves that way at once and turns to face its motion at turnSpeed.
//
// Gravity: a dynamic RigidBody on the object is moved through its velocity and physics carries
// it (falls included). Without one the form falls at `gravity` until a downward ray finds
// ground close below its feet (its object's origin); without a PhysicsWorld it keeps its height.
// The ray starts a little above the feet, so it does not see a collider of the form's own that
// it starts inside.
class WalkController : public engine::Component {
  MECHSHIFT_TYPE(WalkController);

 public:
  float walkSpeed;        // units per second at full stick; each form sets its own
  float turnSpeed;        // degrees per second
  float gravity = 9.81f;  // units per second squared, without a rigid body

 protected:
  WalkController(float speed, float turn) : walkSpeed(speed), turnSpeed(turn) {}
  void update() override;

 private:
  void move(glm::vec3 velocity, float dt);
  void fall(float dt);

  float fallSpeed_ = 0.0f;
  engine::KeptLookup<engine::RigidBody> body_;
};

}  // namespace platform
