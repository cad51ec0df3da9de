/*
 * Each update measures the distance to the player and uses that one result both to switch the path
 * mover and to turn the dragon.
 */
#include "combat/player_distance_check.h"

#include <glm/geometric.hpp>

#include "gameplay/play_controller.h"

namespace combat {

void PlayerDistanceCheck::reflect(engine::Reflect<PlayerDistanceCheck>& r) {
  r.field("playerDistance", &PlayerDistanceCheck::playerDistance)
      .field("breakDistance", &PlayerDistanceCheck::breakDistance)
      .field("mover", &PlayerDistanceCheck::mover)
      .op("CheckDistance", &PlayerDistanceCheck::CheckDistance);
}

void PlayerDistanceCheck::start() {
  mover = find<platform::WaypointMover>();
}

void PlayerDistanceCheck::CheckDistance() {
  const auto* game = gameplay::playController(world());
  // Unless the player is in dragon form, nothing is measured or changed.
  if (game == nullptr || game->form() != gameplay::MyPlayerState::Dragon) return;
  const engine::SceneObject* player = game->player();
  if (player == nullptr) return;
  engine::SceneObject& self = sceneObject();
  playerDistance = glm::distance(self.position(), player->position());
  const bool withinReach = playerDistance <= breakDistance;
  // The limit counts as within reach: at the default 50, a distance of 50 halts the mover and 50.1
  // lets it run.
  if (mover) mover->setEnabled(!withinReach);
  if (withinReach) self.lookAt(player->position());
}

}  // namespace combat
