/*
 * Draws random choices and keeps each under its occasion's name until that is forgotten.
 */
#include "autopilot/habits.h"

namespace autopilot {

bool Habits::choose(const std::string& occasion, double chance) {
  auto it = chosen_.find(occasion);
  if (it == chosen_.end()) it = chosen_.emplace(occasion, draw() < chance).first;
  return it->second;
}

void Habits::forget(std::string_view occasion) {
  if (auto it = chosen_.find(occasion); it != chosen_.end()) chosen_.erase(it);
}

double Habits::draw() {
  // A double holds 53 bits exactly, so the top 53 scaled by 2^-53 never round up to 1.
  return static_cast<double>(random_() >> 11) * 0x1.0p-53;
}

}  // namespace autopilot
