#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/modules.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "frontend_second/main_menu.h"

// The second build's menu: its load, and its frames idle or stepping a screen switch.
namespace {

std::unique_ptr<engine::World> secondBuild() {
  engine::WorldConfig config;
  config.modules = engine::linkedModules();
  config.build = "second";
  return std::make_unique<engine::World>(std::move(config));
}

// From nothing loaded to the menu's first frame, its file already parsed and the saved
// progress open.
void BM_SecondMenuLoad(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = secondBuild();
    world->scenes().document(MECHSHIFT_CONTENT_DIR "/scenes/second/menu.json");
    [[maybe_unused]] engine::PersistentStore& store = world->store();
    state.ResumeTiming();
    world->scenes().load("Menu");
    world->step();
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SecondMenuLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

// A frame of the menu; with `switching`, the main menu's forward transition runs in every
// frame (shown again and restarted whenever it ends).
void runSecondMenuFrames(benchmark::State& state, bool switching) {
  auto world = secondBuild();
  world->scenes().load("Menu");
  world->step();
  frontend_second::MainMenu& menu = *world->instance<frontend_second::MainMenu>();
  for (auto _ : state) {
    if (switching && !menu.loadingScreen->activeSelf()) {
      menu.sceneObject().setActive(true);
      menu.OnNext();
    }
    world->step();
  }
}

void BM_SecondMenuFrameIdle(benchmark::State& state) {
  runSecondMenuFrames(state, false);
}
BENCHMARK(BM_SecondMenuFrameIdle)->Unit(benchmark::kMicrosecond);

void BM_SecondMenuFrameSwitching(benchmark::State& state) {
  runSecondMenuFrames(state, true);
}
BENCHMARK(BM_SecondMenuFrameSwitching)->Unit(benchmark::kMicrosecond);

}  // namespace
