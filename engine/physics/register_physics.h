#pragma once

namespace engine {

class TypeRegistry;

// The physics components, by the names scene files and scripts use.
void registerPhysicsTypes(TypeRegistry& r);

}  // namespace engine
