/*
 * Turns the --profile text into a profile: a built-in name is tried first, then a name ending in
 * .json is read as a file.
 */
#include "app/pilot_profile.h"

#include <stdexcept>

#include <fmt/format.h>

namespace mechshift {

autopilot::Profile profileFor(const std::string& name) {
  if (auto named = autopilot::namedProfile(name)) return *named;
  if (name.ends_with(".json")) return autopilot::profileFromFile(name);
  throw std::invalid_argument(
      fmt::format("--profile: \"{}\" is neither default, weak, strong nor a .json file", name));
}

}  // namespace mechshift
