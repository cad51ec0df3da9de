// The autopilot: what one decision costs in a fight (it runs before every frame), and how
// many levels a core plays headless from a first launch to the win screen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "autopilot/autopilot.h"
#include "autopilot/sight.h"
#include "engine/core/modules.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

namespace {

constexpr int kFrameLimit = 60 * 60 * 10;  // ten minutes of play: a level not won by then fails

std::unique_ptr<engine::World> firstLaunch(uint64_t seed) {
  engine::WorldConfig config;
  config.modules = engine::linkedModules();
  config.seed = seed;
  auto world = std::make_unique<engine::World>(std::move(config));
  world->scenes().load(0);
  return world;
}

// Plays until the condition holds; false when the frame limit came first.
template <class Condition>
bool playUntil(engine::World& world, autopilot::Autopilot& pilot, Condition holds) {
  for (int frame = 0; frame < kFrameLimit; ++frame) {
    if (holds()) return true;
    pilot.tick();
    world.step();
    world.collectGarbage();
  }
  return false;
}

// The decisions of the frames in the middle of level 1's fight, enemies closing in: the cost
// paid each frame, a look at the whole screen every few frames and steering in between. Only
// the decisions are timed; the frames they act on run untimed.
void BM_AutopilotDecisionInAFight(benchmark::State& state) {
  auto world = firstLaunch(1);
  autopilot::Autopilot pilot(*world, *autopilot::namedProfile("default"), 1);
  const bool fighting = playUntil(*world, pilot, [&] {
    return autopilot::Sight(*world).shown("RobotCanvas") != nullptr && world->clock().time() > 30.0;
  });
  if (!fighting) state.SkipWithError("the fight never started");
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    autopilot::Actions actions = pilot.decide();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    pilot.act(actions);
    world->step();
    world->collectGarbage();
  }
}
BENCHMARK(BM_AutopilotDecisionInAFight)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);

// From build index 0 through the menus to level 1 won: levels per second of one core.
void BM_AutopilotLevelsPerSecond(benchmark::State& state) {
  uint64_t seed = 0;
  for (auto _ : state) {
    auto world = firstLaunch(++seed);
    autopilot::Autopilot pilot(*world, *autopilot::namedProfile("default"), seed);
    if (!playUntil(*world, pilot,
                   [&] { return autopilot::Sight(*world).shown("WinScreen") != nullptr; })) {
      state.SkipWithError("level 1 was not won");
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AutopilotLevelsPerSecond)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
