#include "combat/projectile_hits.h"

#include "combat/ai_damage.h"
#include "platform/weapons/projectile.h"

namespace combat {

void applyProjectileHit(platform::Projectile& projectile, engine::SceneObject& other) {
  // The health component on the very object hit, not on its parents.
  AIDamage* enemy = other.find<AIDamage>();
  if (enemy == nullptr || projectile.isEnemyBullet) return;
  switch (projectile.movement) {
    case platform::ProjectileMovement::GuidedMissile:
      enemy->Damage(enemy->rocketDamage);
      break;
    case platform::ProjectileMovement::Bullet:
      enemy->Damage(enemy->bulletDamage);
      break;
  }
}

ProjectileHits::ProjectileHits(engine::World& world) {
  platform::setProjectileHitRule(world, &applyProjectileHit);
}

}  // namespace combat
