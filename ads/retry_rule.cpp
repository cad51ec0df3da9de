#include "ads/retry_rule.h"

#include <algorithm>
#include <cmath>

namespace ads {

namespace {
constexpr int kMarlinRetries = 20;
constexpr int kLongestWaitPower = 6;  // 64 s

double twoToThe(int power) {
  return std::ldexp(1.0, std::clamp(power, 0, kLongestWaitPower));
}
}  // namespace

std::optional<double> marlinRetryDelay(int& counter) {
  const int failures = counter++;
  if (failures >= kMarlinRetries) return std::nullopt;
  return twoToThe(failures + 1);
}

double tarponRetryDelay(int& attempt) {
  ++attempt;
  return twoToThe(attempt);
}

}  // namespace ads
