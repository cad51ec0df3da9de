#pragma once

#include "engine/core/random.h"
#include "simulate/game.h"
#include "simulate/profile.h"

namespace simulate {

// From the main menu to a level's gameplay scene along the road's menu steps: the daily
// reward claimed, a character bought, the mode and the level picked as the habits say.
void walkMenu(Game& game, const Profile& profile, engine::Random& habits);

}  // namespace simulate
