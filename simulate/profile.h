#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/random.h"

namespace simulate {

class JsonFile;

// A habit across the population: each player's value is drawn evenly within mean ± spread
// and kept within [low, high].
struct Habit {
  double mean = 0;
  double spread = 0;
  double low = 0;
  double high = 1;
};

// The habits a population of players is drawn from (content/simulate/population.json).
struct Population {
  Habit skill;             // 0 never wins, 1 plays as well as the model's best
  Habit sessionsPerDay;    // launches of the game on a day
  Habit levelsPerSession;  // levels played in one launch
  Habit watchVideo;        // chance to watch a video offered on the win screen
  Habit buy;               // chance to buy the next character once it is affordable
  Habit claim;             // chance to claim a waiting daily reward
  Habit quit;              // chance to stop playing for good after a session
  Habit quitPerFailure;    // added to quit for each level failed in a row
  static constexpr int kHabits = 8;
};

// One simulated player: the habits drawn for it.
struct Profile {
  int id = 0;
  double skill = 0, sessionsPerDay = 0, levelsPerSession = 0, watchVideo = 0, buy = 0, claim = 0,
         quit = 0, quitPerFailure = 0;
};

// The habits' names as in the population file and in --set population.NAME.mean.
[[nodiscard]] const std::array<std::string, Population::kHabits>& habitNames();
[[nodiscard]] Habit& habitOf(Population& population, const std::string& name);

[[nodiscard]] Population readPopulation(const JsonFile& file);
// The same seed and id give the same player whatever else is drawn or run.
[[nodiscard]] Profile drawProfile(const Population& population, uint64_t seed, int id);

// A whole number of things to do from a habit's mean: its whole part, and one more by its
// fraction.
[[nodiscard]] int countOf(double mean, engine::Random& random);

// A seed of its own for one stream of draws (a player, a launch), mixed from the run's.
[[nodiscard]] uint64_t mixSeed(uint64_t seed, uint64_t a, uint64_t b = 0);

}  // namespace simulate
