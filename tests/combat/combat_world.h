#pragma once

// The world the combat tests run in: every linked module, the test content folder, and a
// gameplay controller whose start-up does not run, so that a test sets the fields it needs.
#include <string>

#include "engine/core/modules.h"
#include "engine/core/world.h"
#include "engine/scene/assets.h"
#include "gameplay/game_manager.h"

namespace combat {

inline engine::WorldConfig combatContent() {
  engine::WorldConfig config;
  config.contentDir = MECHSHIFT_TEST_DIR "/combat/content";
  config.modules = engine::linkedModules();
  return config;
}

inline void steps(engine::World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.step();
}

// Frames until at least seconds of game time have passed.
inline void runFor(engine::World& world, double seconds) {
  const double until = world.clock().time() + seconds - 1e-6;
  while (world.clock().time() < until) world.step();
}

// Frames until at least seconds of real time have passed (time scale 0 included).
inline void runForReal(engine::World& world, double seconds) {
  const double until = world.clock().realTime() + seconds - 1e-6;
  while (world.clock().realTime() < until) world.step();
}

// A controller on level 1 of the test table (goal 500), playing, at full health.
inline gameplay::GameManager& addGame(engine::World& world) {
  auto& game = world.createObject("Game").add<gameplay::GameManager>();
  game.setEnabled(false);  // claims the instance; its start-up stays out of these tests
  game.levelData = &world.assets().get<gameplay::LevelDataSO>("testLevels");
  game.currentLevel = 1;
  game.startSpawning = true;
  return game;
}

}  // namespace combat
