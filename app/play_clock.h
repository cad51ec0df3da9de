#pragma once

#include <string>

#include "app/play_glance.h"

namespace mechshift {

// Game seconds as the story shows them: "1:36".
[[nodiscard]] std::string clockTime(double seconds);
// Seconds to the millisecond, as the JSON events carry them.
[[nodiscard]] double toMilliseconds(double seconds);
// " · hp 64", or nothing when no health bar is shown.
[[nodiscard]] std::string healthText(const Glance& g);

}  // namespace mechshift
