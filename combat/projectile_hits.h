#pragma once

#include "engine/core/service.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine
namespace platform {
class Projectile;
}

namespace combat {

// What a launched projectile does to an enemy it hits: a player's missile takes the enemy's
// rocketDamage off, a player's bullet its bulletDamage; enemy projectiles hurt no enemy. Runs
// before the launcher's own impact processing.
void applyProjectileHit(platform::Projectile& projectile, engine::SceneObject& other);

// Installs applyProjectileHit as the world's projectile-hit rule.
class ProjectileHits final : public engine::WorldService {
 public:
  explicit ProjectileHits(engine::World& world);
};

}  // namespace combat
