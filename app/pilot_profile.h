#pragma once

#include <string>

#include "autopilot/profile.h"

namespace mechshift {

// The profile `--profile` names: default, weak, strong or a JSON file. Throws
// std::invalid_argument for another name, std::runtime_error for a bad file.
[[nodiscard]] autopilot::Profile profileFor(const std::string& name);

}  // namespace mechshift
