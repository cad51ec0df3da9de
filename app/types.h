#pragma once

#include <memory>

#include "engine/reflect/registry.h"

namespace mechshift {

// The types scene files and scripts may name: the engine's and the game's (the demo's for
// now). One registry, shared by every world the command makes.
[[nodiscard]] std::shared_ptr<const engine::TypeRegistry> mechshiftTypes();

}  // namespace mechshift
