/*
 * Both touch callbacks end in hit, which ignores anything not tagged as the player and, without a
 * play controller, leaves the projectile in place.
 */
#include "combat/bullet_damage.h"

#include "combat/tags.h"
#include "gameplay/play_controller.h"

namespace combat {

void BulletDamage::reflect(engine::Reflect<BulletDamage>& r) {
  r.field("bulletDamage", &BulletDamage::bulletDamage);
}

void BulletDamage::hit(const engine::SceneObject& other) {
  auto* game = gameplay::playController(world());
  if (other.tag() != kPlayerTag || game == nullptr) return;
  game->UpdateHealth(bulletDamage, gameplay::HealthMode::subtract);
  world().destroy(sceneObject());
}

}  // namespace combat
