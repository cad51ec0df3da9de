// Real play: level 1 of the gameplay scene headless, the robot walking and firing, a frame at
// a time; and the scene's start, from asking for it to its first frame, as a relaunch in the
// same process makes it (content read before, so "warm").
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "combat/weapon_shooter.h"
#include "engine/core/modules.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "gameplay/game_manager.h"

namespace {

using engine::World;

std::unique_ptr<World> launch(const std::shared_ptr<engine::NavMeshCache>& meshes) {
  engine::WorldConfig config;
  config.modules = engine::linkedModules();
  config.navMeshes = meshes;
  auto world = std::make_unique<World>(config);
  world->store().setInt("Mode", 1);
  world->store().setInt("Level", 1);
  return world;
}

void startLevel(World& world) {
  world.scenes().load("Gameplay");
  world.step();
}

// The objective acknowledged, the fire control held and the robot walking forward.
void walkAndFire(World& world) {
  auto& manager = *world.instance<gameplay::GameManager>();
  manager.OnObjectiveOK();
  manager.hp = 1e9f;  // enemies never end the level
  engine::SceneObject* robotCanvas = manager.robotCanvas.get();
  for (auto* shooter : robotCanvas->findAllInChildren<combat::WeaponShooter>()) {
    shooter->OnPointerDown();
  }
  world.input().setAxis("Vertical", 1.0f);
}

void LevelOneFrame(benchmark::State& state) {
  auto world = launch(nullptr);
  startLevel(*world);
  walkAndFire(*world);
  for (int frame = 0; frame < 120; ++frame) world->step();
  for (auto _ : state) world->step();
  state.counters["times_real_time"] = benchmark::Counter(
      static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(LevelOneFrame);

// Each round a fresh world starts the scene; the world's making and ending are not timed.
void LevelOneStartWarm(benchmark::State& state) {
  auto meshes = std::make_shared<engine::NavMeshCache>();
  startLevel(*launch(meshes));
  for (auto _ : state) {
    state.PauseTiming();
    auto world = launch(meshes);
    state.ResumeTiming();
    startLevel(*world);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(LevelOneStartWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
