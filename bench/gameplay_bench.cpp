// What the gameplay controller costs: a frame of play, and one AddPoints, UpdateHealth and
// form switch.
//
// The controller has no per-frame hook (its sequences sleep in the scheduler); in a play frame
// it only answers the camera rig's axis reads (RigAxis, twice a frame). PlayFrame against
// PlayFrameWithoutController shows the rest is the engine's and the platform's. A form
// switch needs frames to resume its sequence; FormSwitch runs them in a world of bare forms
// and BareFrames gives the frames alone, so their difference is the switch itself.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/modules.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "gameplay/game_manager.h"
#include "platform/rig/axis_provider.h"

namespace {

using engine::World;
using gameplay::GameManager;
using gameplay::HealthMode;

// The gameplay scene of the game's own content, in play: objective acknowledged, settled.
std::unique_ptr<World> levelInPlay() {
  engine::WorldConfig config;
  config.modules = engine::linkedModules();
  auto world = std::make_unique<World>(config);
  world->store().setInt("Mode", 1);
  world->store().setInt("Level", 3);
  world->scenes().load("Gameplay");
  world->step();
  world->instance<GameManager>()->OnObjectiveOK();
  for (int frame = 0; frame < 120; ++frame) world->step();
  return world;
}

void PlayFrame(benchmark::State& state) {
  auto world = levelInPlay();
  for (auto _ : state) world->step();
}
BENCHMARK(PlayFrame);

void PlayFrameWithoutController(benchmark::State& state) {
  auto world = levelInPlay();
  world->destroy(*world->instance<GameManager>());
  world->step();
  for (auto _ : state) world->step();
}
BENCHMARK(PlayFrameWithoutController);

// The camera rig reads its axes through the controller's GetAxisCustom.
void RigAxis(benchmark::State& state) {
  auto world = levelInPlay();
  for (auto _ : state) benchmark::DoNotOptimize(platform::rigAxis(*world, "Mouse X"));
}
BENCHMARK(RigAxis);

void AddPoints(benchmark::State& state) {
  auto world = levelInPlay();
  GameManager& manager = *world->instance<GameManager>();
  for (auto _ : state) {
    manager.currentPoints = 0;
    manager.AddPoints(10);
    benchmark::DoNotOptimize(manager.currentPoints);
  }
}
BENCHMARK(AddPoints);

// A hit and a heal per iteration, so the player never dies.
void UpdateHealth(benchmark::State& state) {
  auto world = levelInPlay();
  GameManager& manager = *world->instance<GameManager>();
  for (auto _ : state) {
    manager.UpdateHealth(5.0f, HealthMode::subtract);
    manager.UpdateHealth(5.0f, HealthMode::add);
    benchmark::DoNotOptimize(manager.hp);
  }
  state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(UpdateHealth);

// A controller whose forms, cameras, overlays and effect are bare objects, switching with no
// effect time, so that the frames it needs cost as little as frames can.
struct BareForms {
  World world{[] {
    engine::WorldConfig config;
    config.modules = engine::linkedModules();
    return config;
  }()};
  GameManager& manager = world.createObject("GameManager").add<GameManager>();

  BareForms() {
    for (int form = 0; form < gameplay::kFormCount; ++form) {
      manager.players[form] = &world.createObject("Form" + std::to_string(form));
      manager.cameras[form] = &world.createObject("Camera" + std::to_string(form));
    }
    for (auto* overlay : {&manager.robotCanvas, &manager.carCanvas, &manager.dragonCanvas,
                          &manager.heliCanvas, &manager.dinosaurCanvas}) {
      *overlay = &world.createObject("Overlay");
    }
    manager.followRigBrain = &world.createObject("Rig");
    manager.transformParticle = &world.createObject("Effect");
    manager.particleWait = 0.0f;
    world.step();
    manager.StartGame();
  }
  // Two frames: the one the effect's wait ends in, the one the switch ends in.
  void twoFrames() {
    world.step();
    world.step();
  }
};

// Robot to dragon and back: two switches.
void FormSwitch(benchmark::State& state) {
  BareForms forms;
  for (auto _ : state) {
    forms.manager.Transformation(2);
    forms.twoFrames();
    forms.manager.Transformation(0);
    forms.twoFrames();
  }
  state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(FormSwitch);

// The four frames of FormSwitch without the switches.
void BareFrames(benchmark::State& state) {
  BareForms forms;
  for (auto _ : state) {
    forms.twoFrames();
    forms.twoFrames();
  }
  state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BareFrames);

}  // namespace
