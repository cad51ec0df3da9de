#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace platform {

class WeaponLauncher;

enum class ProjectileMovement { Bullet, GuidedMissile };

// A bullet or missile on a projectile template, fired by a WeaponLauncher. Each frame it moves
// along its forward axis at speed; a guided missile first turns toward its target at turnRate.
// Its target is the nearest active object tagged seekTag (none when seekTag is empty) within
// seekRange and within seekAngle degrees ahead; a new one is picked only when the target is
// gone (destroyed or inactive), so a target left behind stays chased.
//
// A contact (collision or trigger) with anything outside its launcher's object and that
// object's descendants runs the world's hit rule (see setProjectileHitRule), then the impact:
// impactEffect is copied, active, at the projectile (and destroyed 2 s later), bodies within
// explosionRadius get an explosion force, and the projectile goes back to its launcher's
// pool (it is deactivated; one without a launcher is destroyed). A hit rule that destroys or
// deactivates the projectile has handled the hit itself: no impact follows. Living `lifetime`
// seconds of game time also returns it. A copy placed by game code rather than fired by a
// launcher flies from the moment it is enabled.
class Projectile final : public engine::Component {
  MECHSHIFT_TYPE(Projectile);

 public:
  bool isEnemyBullet = false;
  ProjectileMovement movement = ProjectileMovement::Bullet;
  float speed = 40.0f;      // units per second
  float lifetime = 3.0f;    // seconds of game time in flight
  float turnRate = 180.0f;  // degrees per second, missiles only
  std::string seekTag = "Enemy";
  float seekRange = 60.0f;
  float seekAngle = 60.0f;                        // degrees off the missile's forward axis
  engine::Ref<engine::SceneObject> impactEffect;  // a template, optional
  float explosionRadius = 0.0f;                   // 0: no explosion
  float explosionForce = 0.0f;  // RigidBody::addExplosionForce strength, in its default mode
  engine::Ref<WeaponLauncher> launcher;     // set when fired
  engine::Ref<engine::SceneObject> target;  // the missile's current target

  // Starts a flight afresh from where the object stands; the launcher calls it as it fires.
  void launch(WeaponLauncher& from);

 protected:
  void onEnable() override;
  void update() override;
  void onTriggerEnter(engine::SceneObject& other) override { hit(other); }
  void onCollisionEnter(engine::SceneObject& other) override { hit(other); }

 private:
  void steer(float dt);
  void pickTarget();
  [[nodiscard]] bool isOwnSide(const engine::SceneObject& other) const;
  void hit(engine::SceneObject& other);
  void impact();
  void explode(glm::vec3 centre);
  void finish();

  double launchTime_ = 0.0;
  uint64_t launchFrame_ = 0;
};

// The game's rule for what a hit does to the thing hit (damage, scores), run before the
// launcher's impact processing. One per world; an empty function removes it.
using ProjectileHitRule = std::function<void(Projectile&, engine::SceneObject& other)>;
void setProjectileHitRule(engine::World& world, ProjectileHitRule rule);

}  // namespace platform

MECHSHIFT_ENUM(platform::ProjectileMovement, {"Bullet", platform::ProjectileMovement::Bullet},
               {"GuidedMissile", platform::ProjectileMovement::GuidedMissile});
