#include "platform/weapons/projectile.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "platform/weapons/guidance.h"
#include "platform/weapons/weapon_launcher.h"

namespace platform {

namespace {

// How long a copied impact effect stays before it is destroyed, in game seconds.
constexpr double kImpactEffectSeconds = 2.0;

struct HitRuleStatics {
  ProjectileHitRule rule;
};

}  // namespace

void setProjectileHitRule(engine::World& world, ProjectileHitRule rule) {
  world.statics<HitRuleStatics>().rule = std::move(rule);
}

void Projectile::reflect(engine::Reflect<Projectile>& r) {
  r.field("isEnemyBullet", &Projectile::isEnemyBullet)
      .field("movement", &Projectile::movement)
      .field("speed", &Projectile::speed)
      .field("lifetime", &Projectile::lifetime)
      .field("turnRate", &Projectile::turnRate)
      .field("seekTag", &Projectile::seekTag)
      .field("seekRange", &Projectile::seekRange)
      .field("seekAngle", &Projectile::seekAngle)
      .field("impactEffect", &Projectile::impactEffect)
      .field("explosionRadius", &Projectile::explosionRadius)
      .field("explosionForce", &Projectile::explosionForce)
      .field("launcher", &Projectile::launcher)
      .field("target", &Projectile::target);
}

void Projectile::launch(WeaponLauncher& from) {
  launcher = &from;
  target = nullptr;
  launchTime_ = world().clock().time();
  launchFrame_ = world().clock().frameCount();
}

void Projectile::onEnable() {
  // A launcher starts the clock as it fires; a copy made by game code starts it here, or it
  // would count its lifetime from the start of the world.
  if (launcher) return;
  launchTime_ = world().clock().time();
  launchFrame_ = world().clock().frameCount();
}

void Projectile::update() {
  const engine::FrameClock& clock = world().clock();
  // Fired during this frame's updates: the flight begins next frame, as it does for a fresh
  // copy (whose start waits for the next frame), wherever the copy stands in the update order.
  if (clock.frameCount() == launchFrame_) return;
  const float dt = clock.deltaTime();
  if (movement == ProjectileMovement::GuidedMissile) steer(dt);
  engine::SceneObject& object = sceneObject();
  object.setPosition(object.position() + object.forward() * speed * dt);
  if (clock.time() - launchTime_ + engine::kTimeTolerance >= lifetime) finish();
}

void Projectile::steer(float dt) {
  if (!target || !target->activeInHierarchy()) pickTarget();
  if (!target) return;
  engine::SceneObject& object = sceneObject();
  const glm::vec3 toTarget = target->position() - object.position();
  object.setRotation(turnToward(object.rotation(), toTarget, turnRate * dt));
}

void Projectile::pickTarget() {
  target = nullptr;
  if (seekTag.empty()) return;
  const engine::SceneObject& self = sceneObject();
  const SeekCone cone{self.position(), self.forward(), seekRange, seekAngle};
  float nearest = std::numeric_limits<float>::infinity();
  for (engine::SceneObject* candidate : world().findAllActiveWithTag(seekTag)) {
    if (candidate == &self || isOwnSide(*candidate)) continue;
    const auto distance = distanceInCone(cone, candidate->position());
    if (distance && *distance < nearest) {
      nearest = *distance;
      target = candidate;
    }
  }
}

bool Projectile::isOwnSide(const engine::SceneObject& other) const {
  const WeaponLauncher* from = launcher.get();
  if (from == nullptr) return false;
  const engine::SceneObject& owner = from->sceneObject();
  return &other == &owner || other.isDescendantOf(owner);
}

void Projectile::hit(engine::SceneObject& other) {
  if (isOwnSide(other)) return;
  const engine::Ref<Projectile> self(this);
  // A copy: the rule may replace itself while it runs.
  const ProjectileHitRule rule = world().statics<HitRuleStatics>().rule;
  if (rule) rule(*this, other);
  if (!self || !sceneObject().activeInHierarchy()) return;
  impact();
}

void Projectile::impact() {
  engine::SceneObject& object = sceneObject();
  const glm::vec3 at = object.position();
  if (impactEffect) {
    engine::SceneObject& effect = world().instantiate(*impactEffect, at, object.rotation());
    effect.setActive(true);  // an object used as a template may itself be kept inactive
    world().destroy(effect, kImpactEffectSeconds);
  }
  explode(at);
  finish();
}

void Projectile::explode(glm::vec3 centre) {
  if (explosionRadius <= 0.0f) return;
  auto* physics = world().findService<engine::PhysicsWorld>();
  if (physics == nullptr) return;
  std::vector<engine::RigidBody*> pushed;  // a body with several colliders is pushed once
  for (engine::Collider* collider : physics->overlapSphere(centre, explosionRadius)) {
    engine::RigidBody* body = collider->attachedBody();
    if (body == nullptr || &body->sceneObject() == &sceneObject()) continue;
    if (std::ranges::find(pushed, body) != pushed.end()) continue;
    pushed.push_back(body);
    body->addExplosionForce(explosionForce, centre, explosionRadius);
  }
}

void Projectile::finish() {
  target = nullptr;
  if (launcher) {
    sceneObject().setActive(false);
  } else {
    world().destroy(sceneObject());
  }
}

}  // namespace platform
