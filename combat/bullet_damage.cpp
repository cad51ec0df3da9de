#include "combat/bullet_damage.h"

#include "combat/tags.h"
#include "gameplay/game_manager.h"

namespace combat {

void BulletDamage::reflect(engine::Reflect<BulletDamage>& r) {
  r.field("bulletDamage", &BulletDamage::bulletDamage);
}

void BulletDamage::hit(const engine::SceneObject& other) {
  auto* game = world().instance<gameplay::GameManager>();
  if (other.tag() != kPlayerTag || game == nullptr) return;
  game->UpdateHealth(bulletDamage, gameplay::HealthMode::subtract);
  world().destroy(sceneObject());
}

}  // namespace combat
