#pragma once

#include "engine/reflect/registry.h"

namespace platform {

// The weapon launcher and its projectiles, for scene files and scripts.
void registerWeaponTypes(engine::TypeRegistry& registry);

}  // namespace platform
