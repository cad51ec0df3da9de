#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAnimators = 1000;
constexpr float kFrame = 1.0f / 60.0f;

// Three layers; Base drives itself: Idle's event sets the Shoot trigger on its own
// animator, Shoot goes back on exit time, and the bench flips Walk on one in a hundred
// animators each frame. Every state calls the cheap Beat op from its events.
constexpr const char* kController = R"({
  "parameters": {"Walk": "bool", "Shoot": "trigger"},
  "layers": [
    {"name": "Base", "default": "Idle",
     "states": {
       "Idle": {"length": 0.8, "loop": true, "events": [
         {"time": 0.2, "op": "Beat"}, {"time": 0.7, "op": "SetTrigger", "arg": "Shoot"}]},
       "Walk": {"length": 0.6, "loop": true,
                "events": [{"time": 0.15, "op": "Beat"}, {"time": 0.45, "op": "Beat"}]},
       "Shoot": {"length": 0.3, "events": [
         {"time": 0.0, "op": "Beat"}, {"time": 0.2, "op": "BeatBy", "arg": 2}]}
     },
     "transitions": [
       {"from": "Idle", "to": "Walk", "when": [{"param": "Walk", "is": true}]},
       {"from": "Walk", "to": "Idle", "when": [{"param": "Walk", "is": false}]},
       {"from": "any", "to": "Shoot", "when": [{"trigger": "Shoot"}]},
       {"from": "Shoot", "to": "Idle", "exitTime": 1}
     ]},
    {"name": "Upper", "weight": 0.5, "default": "Rest",
     "states": {
       "Rest": {"length": 0.4, "loop": true, "events": [{"time": 0.1, "op": "Beat"}]},
       "Wave": {"length": 0.5, "events": [{"time": 0.25, "op": "Beat"}]}
     },
     "transitions": [
       {"from": "Rest", "to": "Wave", "when": [{"param": "Walk", "is": true}], "exitTime": 0.5},
       {"from": "Wave", "to": "Rest", "exitTime": 1}
     ]},
    {"name": "Face", "default": "Blink",
     "states": {"Blink": {"length": 2.0, "loop": true, "events": [{"time": 1.0, "op": "Beat"}]}}}
  ]
})";

// The cheapest receiver of events.
class Beat final : public engine::Component {
  MECHSHIFT_TYPE(Beat);

 public:
  uint64_t beats = 0;
  void TickOnce() { ++beats; }
  void Tick(int n) { beats += static_cast<uint64_t>(n); }
};
void Beat::reflect(engine::Reflect<Beat>& r) {
  r.op("Beat", &Beat::TickOnce).op("BeatBy", &Beat::Tick);
}

// A content folder of its own, removed with it.
class BenchContent {
 public:
  BenchContent()
      : dir_(fs::temp_directory_path() / ("mechshift-anim-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_ / "animation");
    std::ofstream(dir_ / "animation" / "bench.json") << kController;
  }
  ~BenchContent() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  [[nodiscard]] std::string dir() const { return dir_.string(); }

 private:
  fs::path dir_;
};

struct Herd {
  explicit Herd(const BenchContent& content) : world(configFor(content)) {
    if (!world.findService<engine::Animation>()) world.addService<engine::Animation>(world);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> phase(0.0f, 2.0f);
    for (int i = 0; i < kAnimators; ++i) {
      engine::SceneObject& object = world.createObject("Robot" + std::to_string(i));
      object.setActive(false);
      auto& animator = object.add<engine::Animator>();
      animator.controller = "bench";
      object.add<Beat>();
      object.setActive(true);
      animator.advance(phase(random));  // staggered, so events spread over the frames
      animators.push_back(&animator);
    }
  }
  static engine::WorldConfig configFor(const BenchContent& content) {
    engine::WorldConfig config;
    config.contentDir = content.dir();
    return config;
  }
  [[nodiscard]] double inState(const char* name) const {
    double count = 0;
    for (const engine::Animator* a : animators) count += a->currentStateName() == name ? 1 : 0;
    return count;
  }
  [[nodiscard]] uint64_t beats() const {
    uint64_t total = 0;
    for (const engine::Animator* a : animators) total += a->find<Beat>()->beats;
    return total;
  }
  // What game code does between frames: one robot in a hundred starts or stops walking,
  // so each walks for 100 frames in 300.
  void steer(uint64_t frame) {
    for (size_t i = frame % 100; i < animators.size(); i += 100) {
      animators[i]->setBool("Walk", (frame / 100 + i) % 3 == 0);
    }
  }

  engine::World world;
  std::vector<engine::Animator*> animators;
};

// The animate phase alone: transitions, time and events of every animator.
void BM_AnimateThousandStateMachines(benchmark::State& state) {
  BenchContent content;
  Herd herd(content);
  auto& animation = herd.world.service<engine::Animation>();
  uint64_t frame = 0;
  for (auto _ : state) {
    herd.steer(++frame);
    animation.animate(kFrame);
  }
  state.counters["animators"] = static_cast<double>(animation.animatorCount());
  state.counters["events_per_frame"] =
      static_cast<double>(herd.beats()) / static_cast<double>(state.iterations());
  state.counters["walking"] = herd.inState("Walk");
  state.counters["shooting"] = herd.inState("Shoot");
  state.counters["log_lines"] = static_cast<double>(herd.world.log().lines().size());
}
BENCHMARK(BM_AnimateThousandStateMachines)->Unit(benchmark::kMicrosecond);

// A whole frame of a world holding only the robots, for the phase's share of it.
void BM_FrameOfThousandAnimatedRobots(benchmark::State& state) {
  BenchContent content;
  Herd herd(content);
  uint64_t frame = 0;
  for (auto _ : state) {
    herd.steer(++frame);
    herd.world.step();
  }
}
BENCHMARK(BM_FrameOfThousandAnimatedRobots)->Unit(benchmark::kMicrosecond);

}  // namespace
