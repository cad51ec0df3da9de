#pragma once

namespace engine {

class TypeRegistry;

// The camera's types, for the app's type list.
void registerCameraTypes(TypeRegistry& registry);

}  // namespace engine
