#include "platform/forms/walk_controller.h"

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "platform/forms/steering.h"

namespace platform {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// How far above the feet the ground ray starts, so that a small step up is still found.
constexpr float kGroundProbe = 0.25f;
// Smaller stick deflections keep the current heading instead of turning to a noisy one.
constexpr float kDeadZone = 1e-3f;

}  // namespace

void WalkController::reflect(engine::Reflect<WalkController>& r) {
  r.field("walkSpeed", &WalkController::walkSpeed)
      .field("turnSpeed", &WalkController::turnSpeed)
      .field("gravity", &WalkController::gravity);
}

void WalkController::update() {
  const float dt = world().clock().deltaTime();
  const engine::Input& input = world().input();
  glm::vec3 stick{input.axis(kHorizontalAxis), 0.0f, input.axis(kVerticalAxis)};
  if (glm::length(stick) > 1.0f) stick = glm::normalize(stick);
  if (glm::length(stick) > kDeadZone) {
    engine::SceneObject& object = sceneObject();
    const float heading = headingOf(object.forward());
    face(object, turnHeading(heading, headingOf(stick), turnSpeed * dt));
  }
  move(stick * walkSpeed, dt);
}

void WalkController::move(glm::vec3 velocity, float dt) {
  engine::RigidBody* body = body_.on(sceneObject());
  if (body != nullptr && !body->isKinematic()) {
    // The body keeps its own vertical speed: physics makes it fall and land.
    body->setVelocity({velocity.x, body->velocity().y, velocity.z});
    return;
  }
  engine::SceneObject& object = sceneObject();
  object.setPosition(object.position() + velocity * dt);
  if (body == nullptr) fall(dt);
}

void WalkController::fall(float dt) {
  auto* physics = world().findService<engine::PhysicsWorld>();
  if (physics == nullptr) return;
  engine::SceneObject& object = sceneObject();
  glm::vec3 feet = object.position();
  fallSpeed_ += gravity * dt;
  const float drop = fallSpeed_ * dt;
  if (auto ground = physics->raycast(feet + kUp * kGroundProbe, -kUp, kGroundProbe + drop)) {
    feet.y = ground->point.y;
    fallSpeed_ = 0.0f;
  } else {
    feet.y -= drop;
  }
  object.setPosition(feet);
}

}  // namespace platform
