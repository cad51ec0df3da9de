#include "combat/player_trigger.h"

#include "combat/tags.h"
#include "gameplay/game_manager.h"

namespace combat {

void PlayerTrigger::reflect(engine::Reflect<PlayerTrigger>& /*r*/) {}

void PlayerTrigger::touch(const engine::SceneObject& other) {
  auto* game = world().instance<gameplay::GameManager>();
  if (other.tag() != kFailedTag || game == nullptr) return;
  game->UpdateHealth(kDeadlyDamage, gameplay::HealthMode::subtract);
}

}  // namespace combat
