#pragma once

#include "simulate/game.h"
#include "simulate/kill_count.h"
#include "simulate/level_model.h"
#include "simulate/session.h"

namespace simulate {

// The level played by the autopilot in the real gameplay scene, from the objective's OK (or
// a second life) to the win or fail screen or the offer of a second life, with the player's
// skill as its reactions and aim. Kills are counted by kind as the game marks its enemies
// dead, -1 each where the road does not say how; the points are those scored in this play.
[[nodiscard]] Outcome playByAutopilot(Game& game, const Launch& launch, int level,
                                      KillCount& kills);

}  // namespace simulate
