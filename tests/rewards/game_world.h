#pragma once

// The world the front end's and the rewards' tests run in: every module of the game, the
// game's own content.
#include "engine/core/modules.h"
#include "engine/core/world.h"

namespace gametest {

inline engine::WorldConfig gameConfig() {
  engine::WorldConfig config;
  config.modules = engine::linkedModules();
  return config;
}

inline void steps(engine::World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.step();
}

// Frames until at least seconds of real time have passed.
inline void advance(engine::World& world, double seconds) {
  const double until = world.clock().realTime() + seconds - 1e-9;
  while (world.clock().realTime() < until) world.step();
}

template <class T>
T& addTo(engine::World& world, const char* name, engine::SceneObject* parent = nullptr) {
  return world.createObject(name, parent).add<T>();
}

}  // namespace gametest
