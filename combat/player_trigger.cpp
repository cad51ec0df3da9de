/*
 * Trigger and collision entries both end in touch, which kills by subtracting 10000 health through
 * the play controller instead of destroying the object.
 */
#include "combat/player_trigger.h"

#include "combat/tags.h"
#include "gameplay/play_controller.h"

namespace combat {

void PlayerTrigger::reflect(engine::Reflect<PlayerTrigger>& /*r*/) {}

void PlayerTrigger::touch(const engine::SceneObject& other) {
  auto* game = gameplay::playController(world());
  if (other.tag() != kFailedTag || game == nullptr) return;
  game->UpdateHealth(kDeadlyDamage, gameplay::HealthMode::subtract);
}

}  // namespace combat
