#pragma once

#include <optional>

#include "engine/time/delay.h"

namespace ads {

// Both wait on game time, as every call the networks schedule does.
//
// The first network's rule for a failed load with counter c: c goes up by one, and while the
// old c is below 20 the load is tried again after 2^min(6, c + 1) seconds (2, 4, ... 64, 64);
// at the limit nothing is scheduled.
[[nodiscard]] std::optional<engine::Delay> marlinRetryDelay(int& counter);

// The second network's rule: the attempt goes up by one and the load is tried again after
// 2^min(6, attempt) seconds, without a limit; the cap of 64 s keeps it from storming.
[[nodiscard]] engine::Delay tarponRetryDelay(int& attempt);

}  // namespace ads
