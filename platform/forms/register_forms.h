#pragma once

#include "engine/reflect/registry.h"

namespace platform {

// The player forms' controllers, for scene files and scripts.
void registerFormTypes(engine::TypeRegistry& registry);

}  // namespace platform
