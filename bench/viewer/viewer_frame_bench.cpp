// The viewer's frame at 1280x720 on whatever display DISPLAY names (Xvfb with Mesa's software
// rasteriser on CI machines): the world's step, the drawing of the world, minimap and
// interface, and the present, as the window plays it: the frame drawn last is presented after
// the step, so each pass shows one whole frame and waits for its rasterising. Run by hand:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/viewer_benchmarks
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/modules.h"
#include "engine/core/world.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "viewer/viewer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 60;
constexpr int kFrames = 300;

engine::WorldConfig config() {
  engine::WorldConfig c;
  c.modules = engine::linkedModules();
  return c;
}

viewer::ViewerOptions options() {
  viewer::ViewerOptions o;
  o.sound = false;
  o.window.size = {1280, 720};
  return o;
}

// Level 1 started and its objective acknowledged, as a player sees it.
void startLevel(engine::World& world) {
  world.store().setInt("Mode", 1);
  world.store().setInt("Level", 1);
  world.scenes().load("Gameplay");
  world.step();
  world.raisePointer(*world.findActiveObject("OkButton"), engine::World::PointerEvent::Click);
}

// A ring of enemy robots copied from their template, all in view of the player.
void addEnemies(engine::World& world, int count) {
  const engine::SceneObject& robot = world.assets().getTemplate("EnemyRobot");
  for (int i = 0; i < count; ++i) {
    const float angle = static_cast<float>(i) * 2.399963f;  // the golden angle
    const float radius = 12.0f + 0.1f * static_cast<float>(i);
    world.instantiate(robot, {radius * std::sin(angle), 0.0f, radius * std::cos(angle)},
                      glm::quat(1, 0, 0, 0));
  }
}

double percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<size_t>(share * static_cast<double>(values.size() - 1));
  return values[at];
}

void measureFrames(benchmark::State& state, int extraEnemies) {
  engine::World world(config());
  viewer::Viewer view(options());
  startLevel(world);
  if (extraEnemies > 0) addEnemies(world, extraEnemies);
  const auto frame = [&] {
    view.takeEvents(world, false);
    world.step();
    view.present();
    view.draw(world);
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  std::vector<double> milliseconds;
  for (auto _ : state) {
    const auto start = Clock::now();
    frame();
    milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  state.counters["median_ms"] = percentile(milliseconds, 0.5);
  state.counters["p99_ms"] = percentile(milliseconds, 0.99);
}

void BM_ViewerFrameGameplay(benchmark::State& state) {
  measureFrames(state, 0);
}
BENCHMARK(BM_ViewerFrameGameplay)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_ViewerFrameThousandEnemies(benchmark::State& state) {
  measureFrames(state, 1000);
}
BENCHMARK(BM_ViewerFrameThousandEnemies)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace
