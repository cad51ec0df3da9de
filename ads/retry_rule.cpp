/*
 * Turns a count of failed loads into a doubling, capped wait, moving the caller's counter on in
 * place.
 */
#include "ads/retry_rule.h"

#include <algorithm>
#include <cmath>

namespace ads {

namespace {
constexpr int kMarlinRetries = 20;
constexpr int kLongestWaitPower = 6;  // 64 s

engine::Delay twoToThe(int power) {
  return engine::gameSeconds(std::ldexp(1.0, std::clamp(power, 0, kLongestWaitPower)));
}
}  // namespace

std::optional<engine::Delay> marlinRetryDelay(int& counter) {
  // A counter of 19 still gives a wait of 64 s; 20 gives none, though the counter moves on to 21.
  const int failures = counter++;
  if (failures >= kMarlinRetries) return std::nullopt;
  return twoToThe(failures + 1);
}

engine::Delay tarponRetryDelay(int& attempt) {
  ++attempt;
  return twoToThe(attempt);
}

}  // namespace ads
