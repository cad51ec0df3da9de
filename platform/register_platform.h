#pragma once

namespace engine {
class TypeRegistry;
}

namespace platform {

// The platform's types (rig, waypoints, traffic, minimap, forms, weapons), for the app's
// type list.
void registerPlatformTypes(engine::TypeRegistry& registry);

}  // namespace platform
