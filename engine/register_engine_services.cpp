#include "engine/animation/animation.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/physics_world.h"
#include "engine/reflect/registry.h"
#include "engine/tween/tweens.h"

namespace engine {

// In the order of their phases' work: physics before navigation reads the colliders.
void addEngineServices(World& world) {
  world.addService<AudioMixer>(world);
  world.addService<PhysicsWorld>(world);
  world.addService<Tweens>(world);
  world.addService<Animation>(world);
  world.addService<Navigation>(world);
}

}  // namespace engine
