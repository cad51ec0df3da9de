#pragma once

namespace engine {

class TypeRegistry;

// The animation types that scene files and scripts may name.
void registerAnimationTypes(TypeRegistry& registry);

}  // namespace engine
