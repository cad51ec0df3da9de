#pragma once

#include "engine/core/world.h"
#include "gameplay/audio_handler.h"

// The buttons of the second screen set click through the gameplay sound manager; a scene
// without one is silent.
namespace frontend_second {

inline void normalClick(engine::World& world) {
  if (auto* sounds = world.instance<gameplay::AudioHandler>()) sounds->NormalClick();
}

inline void progressionClick(engine::World& world) {
  if (auto* sounds = world.instance<gameplay::AudioHandler>()) sounds->ProgressionClick();
}

}  // namespace frontend_second
