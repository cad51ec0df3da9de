#pragma once

#include <string>
#include <vector>

#include "engine/core/random.h"

namespace simulate {

class JsonFile;

// An enemy kind the model counts kills of, with the points one pays.
struct EnemyKind {
  std::string name;
  int points = 0;
  double share = 0;  // of the kills in a level
};

// How one level goes for a player of a given skill.
struct LevelFit {
  // Chance to win: logistic in skill, 1 / (1 + exp(-(winBias + winSlope * skill))).
  double winBias = 0, winSlope = 0;
  double winSeconds = 0, lossSeconds = 0;  // mean play time of a win and of a loss
  double healthLeft = 0;                   // mean share of health left after a win
  double lossProgress = 0;                 // mean share of the goal scored before a loss
};

// One level's play from the objective's OK to the win or fail screen.
struct Outcome {
  bool won = false;
  int tenths = 0;          // play time in tenths of a second
  std::vector<int> kills;  // by enemy kind, in the model's order
  int healthLeftPct = 0;   // 0 after a loss
  int points = 0;
};

struct LevelModel {
  std::vector<EnemyKind> kinds;
  std::vector<LevelFit> levels;  // level 1 first; later levels play as the last
  std::string source;            // how it was made: "calibrated ..." or "set by hand"

  [[nodiscard]] double winChance(int level, double skill) const;
  // Kills come in whole enemies until the points reach the goal (a win) or the share of it
  // the player got to (a loss).
  [[nodiscard]] Outcome draw(int level, int goal, double skill, engine::Random& random) const;
  [[nodiscard]] const LevelFit& fitOf(int level) const;
};

[[nodiscard]] LevelModel readModel(const JsonFile& file);
[[nodiscard]] std::string modelJson(const LevelModel& model);

}  // namespace simulate
