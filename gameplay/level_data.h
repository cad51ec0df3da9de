#pragma once

#include <string>
#include <vector>

#include "engine/reflect/asset.h"
#include "engine/reflect/reflect.h"

namespace gameplay {

enum class LevelType { KillBased, PointsBased };

// One level of the level table.
struct LevelData {
  MECHSHIFT_TYPE(LevelData);

 public:
  LevelType type = LevelType::KillBased;  // carried by the table, read by no operation
  int levelReward = 0;                    // coins paid when the level is completed
  int enemiesToKill = 0;                  // carried by the table, read by no operation
  int points = 0;                         // the points goal
  std::string objectiveText;
};

// The level table: entry n of levelsPointBase is the level whose stored number is n, so a
// table of 16 entries serves levels 1 to 15 (entry 0 only while "Level" still reads 0).
struct LevelDataSO : engine::AssetRecord {
  MECHSHIFT_TYPE(LevelDataSO);

 public:
  std::vector<LevelData> levels;  // carried by the table, read by no operation
  std::vector<LevelData> levelsPointBase;
  std::vector<LevelData> levelsLRS;  // carried by the table, read by no operation

  // The last level number the table can serve (its length minus 1).
  [[nodiscard]] int lastLevel() const { return static_cast<int>(levelsPointBase.size()) - 1; }
};

}  // namespace gameplay

MECHSHIFT_ENUM(gameplay::LevelType, {"KillBased", gameplay::LevelType::KillBased},
               {"PointsBased", gameplay::LevelType::PointsBased});
