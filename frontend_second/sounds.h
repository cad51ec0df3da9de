#pragma once

#include "engine/core/world.h"
#include "shared/audio_handler.h"

// The buttons of the second screen set click through the gameplay sound manager; a scene
// without one is silent.
namespace frontend_second {

inline void normalClick(engine::World& world) {
  if (auto* sounds = world.instance<shared::AudioHandler>()) sounds->NormalClick();
}

inline void progressionClick(engine::World& world) {
  if (auto* sounds = world.instance<shared::AudioHandler>()) sounds->ProgressionClick();
}

}  // namespace frontend_second
