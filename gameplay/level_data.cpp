/*
 * Ties the fields of a level and of the level table to the names their content uses.
 */
#include "gameplay/level_data.h"

#include <climits>

namespace gameplay {

void LevelData::reflect(engine::Reflect<LevelData>& r) {
  // levelReward gets a lower bound of 0 because LevelComplete adds it to the player's coins.
  r.field("type", &LevelData::type)
      .boundedField("levelReward", &LevelData::levelReward, 0, INT_MAX)
      .field("enemiesToKill", &LevelData::enemiesToKill)
      .field("points", &LevelData::points)
      .field("objectiveText", &LevelData::objectiveText);
}

void LevelDataSO::reflect(engine::Reflect<LevelDataSO>& r) {
  r.field("levels", &LevelDataSO::levels)
      .field("levelsPointBase", &LevelDataSO::levelsPointBase)
      .field("levelsLRS", &LevelDataSO::levelsLRS);
}

}  // namespace gameplay
