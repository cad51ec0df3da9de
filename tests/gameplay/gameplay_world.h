#pragma once

// The world the gameplay tests run in: every linked module, and a content folder of their
// own (a build whose scenes are empty, a few clips, small level tables).
#include <cstdint>

#include "engine/core/modules.h"
#include "engine/core/world.h"

namespace gameplay {

inline engine::WorldConfig gameplayContent(uint64_t seed = 0) {
  engine::WorldConfig config;
  config.contentDir = MECHSHIFT_TEST_DIR "/gameplay/content";
  config.modules = engine::linkedModules();
  config.seed = seed;
  return config;
}

inline void steps(engine::World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.step();
}

}  // namespace gameplay
