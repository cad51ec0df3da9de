#pragma once

namespace engine {

class TypeRegistry;

// The navigation types scene files and scripts may name.
void registerNavigationTypes(TypeRegistry& registry);

}  // namespace engine
