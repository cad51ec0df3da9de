/*
 * Formats times and health for the story; clock seconds are cut, not rounded, so 96.9 reads 1:36,
 * while milliseconds go to the nearest.
 */
#include "app/play_clock.h"

#include <cmath>

#include <fmt/format.h>

namespace mechshift {

std::string clockTime(double seconds) {
  const int s = static_cast<int>(seconds);
  return fmt::format("{}:{:02}", s / 60, s % 60);
}

double toMilliseconds(double seconds) {
  return std::round(seconds * 1000.0) / 1000.0;
}

std::string healthText(const Glance& g) {
  return g.health >= 0 ? fmt::format(" · hp {}", g.health) : std::string();
}

}  // namespace mechshift
