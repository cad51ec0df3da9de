#pragma once

#include <iosfwd>
#include <string>

#include "simulate/session.h"
#include "simulate/simulation.h"

namespace simulate {

// Fits the level model from full plays: `plays` attempts of every level at each of a few
// skills, each a fresh launch of the game with that level open; writes the model to file.
void calibrateModel(const Request& request, int plays, const std::string& file, std::ostream& out);

// One attempt of a level at a skill, in a launch of its own on a fresh store in folder whose
// levels are open up to it; id tells the plays apart (their seeds, their store files).
[[nodiscard]] Attempt playLevelOnce(const Setup& setup, int level, double skill, int id,
                                    const std::string& folder);

// The fit of one level from its attempts: the win chance's logistic in skill by maximum
// likelihood, the mean play times, health left and share of the goal before a loss.
struct LevelPlays {
  std::vector<double> skills;
  std::vector<Outcome> outcomes;
  int goal = 0;
};
[[nodiscard]] LevelFit fitLevel(const LevelPlays& plays, const LevelFit& before);

}  // namespace simulate
