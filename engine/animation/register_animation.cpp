/*
 * Adds the animator component to the type registry it is given.
 */
#include "engine/animation/register_animation.h"

#include "engine/animation/animator.h"
#include "engine/reflect/registry.h"

namespace engine {

void registerAnimationTypes(TypeRegistry& registry) {
  registry.add<Animator>();
}

}  // namespace engine
