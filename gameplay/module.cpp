/*
 * Registers the gameplay controller and the level table with the engine.
 */
#include "engine/core/modules.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_data.h"

namespace gameplay {

void registerModule(engine::Modules& modules) {
  modules.types<GameManager, LevelDataSO>();
}

}  // namespace gameplay
