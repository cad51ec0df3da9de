#pragma once

#include <map>
#include <random>
#include <string>
#include <string_view>

namespace autopilot {

// Choices made by chance once per occasion (a shown offer, a shown dialog) and kept while
// that occasion lasts, so that a player does not change its mind every frame.
class Habits {
 public:
  explicit Habits(uint64_t seed) : random_(seed) {}
  // Whether it does this, for the occasion named; drawn the first time it is asked.
  bool choose(const std::string& occasion, double chance);
  // The occasion is over: the next one draws afresh.
  void forget(std::string_view occasion);
  // A number in [0, 1) from the player's own source.
  double draw();

 private:
  std::mt19937_64 random_;
  std::map<std::string, bool, std::less<>> chosen_;
};

}  // namespace autopilot
