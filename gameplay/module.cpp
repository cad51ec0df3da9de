#include "engine/core/modules.h"
#include "gameplay/level_data.h"

namespace gameplay {

void registerModule(engine::Modules& modules) {
  modules.types<LevelDataSO>();
}

}  // namespace gameplay
