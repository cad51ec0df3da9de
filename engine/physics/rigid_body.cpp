/*
 * Passes a rigid body's velocities, forces and state changes to its Bullet body, or keeps them
 * until there is one. Reads and writes look up the Bullet body first; while it is not in the
 * world, they use the pending fields instead. Enabling, disabling and a change of the kinematic
 * flag are reported to the physics world through one call, bodyChanged. Explosions end in
 * addForce, so they follow the same rules for modes, mass and kinematic bodies.
 */
#include "engine/physics/rigid_body.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_records.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics_detail::Access;
using physics_detail::toBt;
using physics_detail::toGlm;

namespace {

constexpr float kMinMass = 1e-4f;

// Null both without a record and while the record is out of Bullet's world; setters and addForce
// then write the pending fields.
btRigidBody* bulletBody(const RigidBody& rb) {
  const physics_detail::BodyRecord* record = Access::record(rb);
  return record && record->inWorld ? record->body.get() : nullptr;
}

// A kinematic body's velocity is worked out when read.
const btRigidBody* movingBody(const RigidBody& rb) {
  const btRigidBody* body = bulletBody(rb);
  if (body != nullptr) physics_detail::settleMotion(*body);
  return body;
}

}  // namespace

void RigidBody::reflect(Reflect<RigidBody>& r) {
  r.field("mass", &RigidBody::mass)
      .field("useGravity", &RigidBody::useGravity)
      .field("drag", &RigidBody::drag)
      .field("angularDrag", &RigidBody::angularDrag)
      .field("freezeRotation", &RigidBody::freezeRotation)
      .property("isKinematic", &RigidBody::isKinematic, &RigidBody::setKinematic)
      .property("velocity", &RigidBody::velocity, &RigidBody::setVelocity)
      .property("angularVelocity", &RigidBody::angularVelocity, &RigidBody::setAngularVelocity)
      .property("sleeping", &RigidBody::isSleeping);
}

void RigidBody::onEnable() {
  if (auto* physics = world().findService<PhysicsWorld>()) physics->bodyChanged(*this);
}

void RigidBody::onDisable() {
  if (auto* physics = world().findService<PhysicsWorld>()) physics->bodyChanged(*this);
}

void RigidBody::setKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  if (Access::record(*this) == nullptr) return;
  if (auto* physics = world().findService<PhysicsWorld>()) physics->bodyChanged(*this);
}

glm::vec3 RigidBody::velocity() const {
  if (const btRigidBody* body = movingBody(*this)) return toGlm(body->getLinearVelocity());
  return pendingVelocity_;
}

void RigidBody::setVelocity(glm::vec3 v) {
  if (btRigidBody* body = bulletBody(*this)) {
    // Applies only while in the world: outside it, a kinematic body's value is still stored as
    // pending.
    if (kinematic_) return;  // a kinematic body's velocity comes from its moves
    body->setLinearVelocity(toBt(v));
    body->activate(true);
  } else {
    pendingVelocity_ = v;
  }
}

glm::vec3 RigidBody::angularVelocity() const {
  if (const btRigidBody* body = movingBody(*this)) return toGlm(body->getAngularVelocity());
  return pendingAngular_;
}

void RigidBody::setAngularVelocity(glm::vec3 v) {
  if (btRigidBody* body = bulletBody(*this)) {
    if (kinematic_) return;
    body->setAngularVelocity(toBt(v));
    body->activate(true);
  } else {
    pendingAngular_ = v;
  }
}

void RigidBody::addForce(glm::vec3 force, ForceMode mode) {
  if (kinematic_) return;  // kinematic bodies move by their transform only
  btRigidBody* body = bulletBody(*this);
  // The floor keeps the division for Impulse finite when mass is zero or negative.
  const float m = std::max(mass, kMinMass);
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: {
      // At mass 2, an acceleration of 3 becomes a force of 6.
      const glm::vec3 f = mode == ForceMode::Force ? force : force * m;
      if (body) {
        body->applyCentralForce(toBt(f));
      } else {
        pendingForce_ += f;
      }
      break;
    }
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: {
      // At mass 2, an impulse of 6 changes the velocity by 3.
      const glm::vec3 dv = mode == ForceMode::Impulse ? force / m : force;
      if (body) {
        body->setLinearVelocity(body->getLinearVelocity() + toBt(dv));
      } else {
        pendingVelocity_ += dv;
      }
      break;
    }
  }
  // Bullet does not wake a sleeping body when its velocity or force is set, so without this the
  // push would wait.
  if (body) body->activate(true);
}

void RigidBody::addExplosionForce(float strength, glm::vec3 centre, float radius,
                                  float upwardsModifier, ForceMode mode) {
  // Written as a negation so that a NaN radius is turned away too.
  if (!(radius > 0.0f)) return;
  const glm::vec3 com = worldCenterOfMass();
  const float distance = glm::length(com - centre);
  if (!(distance < radius)) return;
  glm::vec3 direction{0.0f, 1.0f, 0.0f};
  if (distance > 1e-6f) {
    // Only the direction uses the lowered centre; the falloff keeps the true distance. With centre
    // 0, body at (3, 0, 0), radius 6, strength 10 and modifier 4: away is (3, 4, 0), the falloff
    // 0.5, the push (3, 4, 0).
    const glm::vec3 away = com - (centre - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float length = glm::length(away);
    if (length > 1e-6f) direction = away / length;
  }
  addForce(direction * (strength * (1.0f - distance / radius)), mode);
}

glm::vec3 RigidBody::worldCenterOfMass() const {
  return sceneObject().position();
}

bool RigidBody::isSleeping() const {
  const btRigidBody* body = bulletBody(*this);
  // A body outside the world or a kinematic one reports awake.
  return body != nullptr && !kinematic_ && !body->isActive();
}

void RigidBody::wakeUp() {
  if (btRigidBody* body = bulletBody(*this)) body->activate(true);
}

}  // namespace engine
