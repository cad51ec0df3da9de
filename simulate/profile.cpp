/*
 * Reads a population's habits from JSON and draws single players from them. The list of names and
 * the two member tables share one order, and that index ties a name in the file to its field in
 * Population and in Profile. Each player's draws start from the run's seed and its own id, so
 * players can be drawn in any order.
 */
#include "simulate/profile.h"

#include <algorithm>
#include <cmath>

#include "simulate/json_file.h"
#include "simulate/sim_error.h"

namespace simulate {

namespace {

// The members of Population and Profile in habitNames() order.
constexpr std::array<Habit Population::*, Population::kHabits> kHabitMembers = {
    &Population::skill,
    &Population::sessionsPerDay,
    &Population::levelsPerSession,
    &Population::watchVideo,
    &Population::buy,
    &Population::claim,
    &Population::quit,
    &Population::quitPerFailure};
constexpr std::array<double Profile::*, Population::kHabits> kProfileMembers = {
    &Profile::skill,
    &Profile::sessionsPerDay,
    &Profile::levelsPerSession,
    &Profile::watchVideo,
    &Profile::buy,
    &Profile::claim,
    &Profile::quit,
    &Profile::quitPerFailure};

// Each step can be undone on 64 bits, so different inputs give different outputs; unsigned
// overflow simply wraps.
uint64_t splitMix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

Habit readHabit(const JsonFile& file, const std::string& name) {
  const std::string at = "/habits/" + name;
  Habit h{file.number(at + "/mean"), file.number(at + "/spread"), file.number(at + "/low"),
          file.number(at + "/high")};
  // std::clamp in drawProfile is undefined when low is above high.
  if (h.spread < 0 || h.low > h.high) file.fail(at, "needs spread >= 0 and low <= high");
  return h;
}

}  // namespace

const std::array<std::string, Population::kHabits>& habitNames() {
  static const std::array<std::string, Population::kHabits> kNames = {
      "skill", "sessionsPerDay", "levelsPerSession", "watchVideo", "buy",
      "claim", "quit",           "quitPerFailure"};
  return kNames;
}

Habit& habitOf(Population& population, const std::string& name) {
  const auto& names = habitNames();
  const auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) throw SimError("no habit named " + name);
  return population.*kHabitMembers[static_cast<size_t>(it - names.begin())];
}

Population readPopulation(const JsonFile& file) {
  Population p;
  for (const std::string& name : habitNames()) habitOf(p, name) = readHabit(file, name);
  return p;
}

int countOf(double mean, engine::Random& random) {
  const double whole = std::floor(mean);
  // A mean of 2.3 gives 2, or 3 when the draw is below 0.3. One draw is taken even for a whole
  // mean.
  return static_cast<int>(whole) + (random.value() < mean - whole ? 1 : 0);
}

uint64_t mixSeed(uint64_t seed, uint64_t a, uint64_t b) {
  // Hashing between the inputs makes their order count: swapping a and b gives another seed.
  return splitMix(splitMix(splitMix(seed) ^ a) ^ b);
}

Profile drawProfile(const Population& population, uint64_t seed, int id) {
  engine::Random random(mixSeed(seed, static_cast<uint64_t>(id), 0x5eed));
  Profile profile;
  profile.id = id;
  // One draw per habit in table order, so adding or moving a habit changes the later ones for the
  // same seed.
  for (size_t i = 0; i < kHabitMembers.size(); ++i) {
    const Habit& h = population.*kHabitMembers[i];
    // A draw of 0.75 lands half a spread above the mean: mean 0.5 and spread 0.2 give 0.6.
    const double drawn = h.mean + h.spread * (2 * random.value() - 1);
    profile.*kProfileMembers[i] = std::clamp(drawn, h.low, h.high);
  }
  return profile;
}

}  // namespace simulate
