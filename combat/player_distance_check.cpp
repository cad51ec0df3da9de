#include "combat/player_distance_check.h"

#include <glm/geometric.hpp>

#include "gameplay/game_manager.h"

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
  const auto* game = world().instance<gameplay::GameManager>();
  if (game == nullptr || game->playerState != gameplay::MyPlayerState::Dragon) return;
  const engine::SceneObject* player = game->currentPlayer.get();
  if (player == nullptr) return;
  engine::SceneObject& self = sceneObject();
  playerDistance = glm::distance(self.position(), player->position());
  const bool withinReach = playerDistance <= breakDistance;
  if (mover) mover->setEnabled(!withinReach);
  if (withinReach) self.lookAt(player->position());
}

}  // namespace combat
