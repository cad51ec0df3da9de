#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The world's one random source; every draw of the game and the simulated services comes
// from here, so a seed replays a run exactly.
class Random {
 public:
  explicit Random(uint64_t seed = 0) : engine_(seed) {}
  void seed(uint64_t seed) { engine_.seed(seed); }
  // A whole number in [minInclusive, maxExclusive); min when the range is empty.
  int range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(int64_t(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(engine_() % span));
  }
  // A number in [0, 1).
  double value() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
