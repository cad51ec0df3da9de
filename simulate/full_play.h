#pragma once

#include "simulate/game.h"
#include "simulate/level_model.h"
#include "simulate/session.h"

namespace simulate {

// The level played by the autopilot in the real gameplay scene, from the objective's OK to
// the win or fail screen, with the player's skill as its reactions and aim. Kills are not
// told apart by kind at this fidelity: each count is -1.
[[nodiscard]] Outcome playByAutopilot(Game& game, const Launch& launch, int level);

}  // namespace simulate
