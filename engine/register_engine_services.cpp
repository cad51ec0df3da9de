#include "engine/audio/audio_mixer.h"
#include "engine/core/world.h"
#include "engine/reflect/registry.h"
#include "engine/tween/tweens.h"

namespace engine {

void addEngineServices(World& world) {
  world.addService<AudioMixer>(world);
  world.addService<Tweens>(world);
}

}  // namespace engine
