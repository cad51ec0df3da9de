#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/modules.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "frontend/main_menu_script.h"

// The menu scene's load and the cost of its panel transitions.
namespace {

const std::string kMenuFile = MECHSHIFT_CONTENT_DIR "/scenes/menu.json";

std::unique_ptr<engine::World> gameWorld() {
  engine::WorldConfig config;
  config.modules = engine::linkedModules();
  auto world = std::make_unique<engine::World>(std::move(config));
  world->store().setString("lastClaimedTime", "2026-01-01T00:00:00Z");  // no reward waiting
  return world;
}

using Clock = std::chrono::steady_clock;

double millis(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// From nothing loaded to the menu's first frame: parsing (cold only), building, waking and
// enabling every object, and the starts of the first frame (the day cells, the wallet, ...).
void runMenuLoads(benchmark::State& state, bool warm) {
  Clock::duration total{};
  for (auto _ : state) {
    state.PauseTiming();
    auto world = gameWorld();
    if (warm) world->scenes().document(kMenuFile);
    state.ResumeTiming();
    const auto begin = Clock::now();
    world->scenes().loadFile(kMenuFile);
    world->step();
    total += Clock::now() - begin;
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["ms_per_load"] = millis(total) / static_cast<double>(state.iterations());
}

void BM_MenuSceneLoadCold(benchmark::State& state) {
  runMenuLoads(state, false);
}
BENCHMARK(BM_MenuSceneLoadCold)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MenuSceneLoadWarm(benchmark::State& state) {
  runMenuLoads(state, true);
}
BENCHMARK(BM_MenuSceneLoadWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

// Frames of the loaded menu, with the main menu's Play transition running in every one of
// them (restarted each time it ends) or with the menu idle; the difference is what the
// transition costs a frame.
struct MenuFrames {
  std::unique_ptr<engine::World> world = gameWorld();
  frontend::MainMenuScript* menu = nullptr;
  engine::SceneObject* next = nullptr;

  MenuFrames() {
    world->scenes().loadFile(kMenuFile);
    world->step();
    menu = world->findFirst<frontend::MainMenuScript>();
    next = menu->nextPanel.get();
    next->setActive(true);  // the shop's own frames run in both, so only the transition differs
  }
  // From an empty bar; the transition ends by hiding the main menu.
  void startTransition() {
    menu->loadingbar->setValue(0);
    menu->DoLoadingAnimation(next);
  }
  void restartIfEnded() {
    if (menu->sceneObject().activeSelf()) return;
    menu->sceneObject().setActive(true);
    startTransition();
  }
};

void runMenuFrames(benchmark::State& state, bool transition) {
  MenuFrames frames;
  if (transition) frames.startTransition();
  Clock::duration total{};
  for (auto _ : state) {
    if (transition) frames.restartIfEnded();
    const auto begin = Clock::now();
    frames.world->step();
    total += Clock::now() - begin;
  }
  state.counters["us_per_frame"] = 1e3 * millis(total) / static_cast<double>(state.iterations());
}

void BM_MenuFrameIdle(benchmark::State& state) {
  runMenuFrames(state, false);
}
BENCHMARK(BM_MenuFrameIdle)->Unit(benchmark::kMicrosecond);

void BM_MenuFrameInTransition(benchmark::State& state) {
  runMenuFrames(state, true);
}
BENCHMARK(BM_MenuFrameInTransition)->Unit(benchmark::kMicrosecond);

}  // namespace
