#pragma once

#include <vector>

#include "engine/core/random.h"
#include "simulate/game.h"
#include "simulate/session.h"

namespace simulate {

// Plays levels from the gameplay scene just loaded: each from its objective to the win or
// fail screen, a video on the win screen as the habits say, then Next or Restart for the
// next one. Ends on the last level's end screen.
void playLevels(Game& game, const Launch& launch, int count, engine::Random& habits,
                PlayerState& state, DayTally& day, std::vector<Attempt>& attempts);

}  // namespace simulate
