#pragma once

#include <glm/vec3.hpp>

#include "engine/core/world.h"

namespace engine {

namespace physics_detail {
struct Access;
}

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

// Makes the colliders of its object move under physics: dynamic (gravity, forces,
// contacts) or kinematic (moved by its transform only, pushes dynamic bodies).
//
// The body's shape is its object's own solid colliders; its centre of mass is the object's
// origin. One body per object: a second RigidBody on it waits, and takes over when the first
// is disabled or destroyed. Field changes take effect at the next step. Without the physics world (or while disabled) velocities and forces wait and apply
// when the body enters the world.
class RigidBody final : public Component {
  MECHSHIFT_TYPE(RigidBody);

 public:
  float mass = 1.0f;  // read as at least 1e-4
  bool useGravity = true;
  float drag = 0.0f;          // velocity decays as e^(-drag t)
  float angularDrag = 0.05f;  // angular velocity decays as e^(-angularDrag t)
  bool freezeRotation = false;

  [[nodiscard]] bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);
  [[nodiscard]] glm::vec3 velocity() const;
  void setVelocity(glm::vec3 v);
  [[nodiscard]] glm::vec3 angularVelocity() const;
  void setAngularVelocity(glm::vec3 v);
  void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  // A push away from centre, weaker with distance (linearly to nothing at radius); bodies
  // farther than radius get nothing. upwardsModifier lifts the apparent centre below the body.
  // Exactly: d = |centreOfMass - centre|; nothing when radius <= 0 or d >= radius; otherwise
  // addForce(strength * (1 - d / radius) * dir, mode), dir the unit vector from
  // (centre - upwardsModifier * Y) to the centre of mass; straight up (+Y) when d is 0 or that
  // vector is zero.
  void addExplosionForce(float strength, glm::vec3 centre, float radius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  // The centre of mass in world space: the object's position.
  [[nodiscard]] glm::vec3 worldCenterOfMass() const;
  // Resting bodies sleep (no simulation cost) until something touches or moves them.
  [[nodiscard]] bool isSleeping() const;
  void wakeUp();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct physics_detail::Access;
  bool kinematic_ = false;
  glm::vec3 pendingVelocity_{0.0f};
  glm::vec3 pendingAngular_{0.0f};
  glm::vec3 pendingForce_{0.0f};   // Force and Acceleration modes, for the first step
  void* record_ = nullptr;         // the physics world's own record of this body
};

}  // namespace engine
