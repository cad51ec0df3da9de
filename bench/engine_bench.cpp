#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <coroutine>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/modules.h"
#include "engine/core/world.h"
#include "engine/scene/content_document.h"
#include "engine/scene/content_file.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/clock.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kFarFuture = 1e9;  // seconds: never due while a benchmark runs
// Components that hold the sequences and calls: each start or invoke scans its owner's
// list, so one owner for all of them would make the setup quadratic.
constexpr int kOwners = 100;

// Wall time of the timed parts. Per-item figures are divided by hand so that they read in
// the unit their name gives; rate counters would print as seconds.
class Stopwatch {
 public:
  void start() { begin_ = Clock::now(); }
  void stop() { total_ += Clock::now() - begin_; }
  [[nodiscard]] double per(double items, double unitsPerSecond) const {
    return std::chrono::duration<double>(total_).count() * unitsPerSecond / items;
  }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point begin_;
  Clock::duration total_{};
};

// Steps the world once per iteration, timed by the library and by the stopwatch.
Stopwatch stepFrames(benchmark::State& state, engine::World& world) {
  Stopwatch watch;
  watch.start();
  for (auto _ : state) world.step();
  watch.stop();
  return watch;
}

// Counts its frames: the least work an update can do.
class Ticker final : public engine::Component {
  MECHSHIFT_TYPE(Ticker);

 public:
  uint64_t frames = 0;

 protected:
  void update() override { ++frames; }
};
void Ticker::reflect(engine::Reflect<Ticker>& /*r*/) {}

// Overrides no hook: what a frame costs with nothing to do.
class Inert final : public engine::Component {
  MECHSHIFT_TYPE(Inert);
};
void Inert::reflect(engine::Reflect<Inert>& /*r*/) {}

// Holds timed sequences and delayed calls.
class Waiter final : public engine::Component {
  MECHSHIFT_TYPE(Waiter);

 public:
  uint64_t calls = 0;

  // Resumes in every frame; counts each resume.
  engine::Sequence EveryFrame(uint64_t* resumed) {
    for (;;) {
      co_await engine::waitFrame();
      ++*resumed;
    }
  }
  // First due after offset, then every period; counts each resume.
  engine::Sequence Loop(double offset, double period, uint64_t* resumed) {
    co_await engine::waitGameSeconds(offset);
    for (;;) {
      ++*resumed;
      co_await engine::waitGameSeconds(period);
    }
  }
  engine::Sequence Sleep(double seconds) { co_await engine::waitGameSeconds(seconds); }
  void Tick() { ++calls; }
};
void Waiter::reflect(engine::Reflect<Waiter>& r) {
  r.op("Tick", &Waiter::Tick);
}

// A scene component with a few fields and an object reference to resolve.
class Marker final : public engine::Component {
  MECHSHIFT_TYPE(Marker);

 public:
  int value = 0;
  float speed = 0.0f;
  std::string label;
  engine::Ref<engine::SceneObject> target;
};
void Marker::reflect(engine::Reflect<Marker>& r) {
  r.field("value", &Marker::value)
      .field("speed", &Marker::speed)
      .field("label", &Marker::label)
      .field("target", &Marker::target);
}

template <class T>
std::vector<T*> populate(engine::World& world, int count) {
  std::vector<T*> out;
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    out.push_back(&world.createObject("Object" + std::to_string(i)).add<T>());
  }
  return out;
}

// A few frames first, so that starts and first waits are behind us.
void warmUp(engine::World& world) {
  for (int i = 0; i < 3; ++i) world.step();
}

// --- frame overhead

// The bare reference of an update walk: a virtual call on each of separately allocated
// objects through an array of pointers, as plain C++ would write it.
struct BareTicker {
  virtual ~BareTicker() = default;
  virtual void update() = 0;
  uint64_t frames = 0;
};
struct BareTick final : BareTicker {
  [[gnu::noinline]] void update() override { ++frames; }
};
struct BareTock final : BareTicker {
  [[gnu::noinline]] void update() override { frames += 2; }
};

double bareUpdateNs(int count, int64_t rounds) {
  std::vector<std::unique_ptr<BareTicker>> owned;
  std::vector<BareTicker*> walk;
  bool tock = false;  // one class for all, chosen where the compiler cannot see it
  benchmark::DoNotOptimize(tock);
  for (int i = 0; i < count; ++i) {
    owned.push_back(tock ? std::unique_ptr<BareTicker>(std::make_unique<BareTock>())
                         : std::make_unique<BareTick>());
    walk.push_back(owned.back().get());
  }
  Stopwatch watch;
  watch.start();
  for (int64_t r = 0; r < rounds; ++r) {
    for (BareTicker* t : walk) t->update();
    benchmark::ClobberMemory();
  }
  watch.stop();
  return watch.per(static_cast<double>(rounds) * count, 1e9);
}

template <class T>
void runFrames(benchmark::State& state, bool bare) {
  constexpr int kObjects = 10000;
  engine::World world;
  populate<T>(world, kObjects);
  warmUp(world);
  const Stopwatch watch = stepFrames(state, world);
  const auto frames = static_cast<double>(state.iterations());
  state.counters["ns_per_component"] = watch.per(frames * kObjects, 1e9);
  state.counters["ns_per_frame"] = watch.per(frames, 1e9);
  if (!bare) return;
  const double bareNs = bareUpdateNs(kObjects, std::max<int64_t>(state.iterations(), 100));
  state.counters["bare_ns"] = bareNs;
  state.counters["ratio"] = watch.per(frames * kObjects, 1e9) / bareNs;
}

void BM_FrameUpdates(benchmark::State& state) {
  runFrames<Ticker>(state, true);
}
BENCHMARK(BM_FrameUpdates);

// Bare reference: nothing to do, so ns_per_frame is what the walks cost over an empty world.
void BM_FrameEmpty(benchmark::State& state) {
  runFrames<Inert>(state, false);
}
BENCHMARK(BM_FrameEmpty);

// --- timed sequences

// The bare references: a coroutine that only suspends, resumed from a list or from a
// binary heap of 16-byte entries (due time, handle), as plain C++ would write a timer queue.
struct BareTask {
  struct promise_type {
    BareTask get_return_object() {
      return {std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  std::coroutine_handle<promise_type> handle;
};

struct BareTimer {
  double due;
  std::coroutine_handle<> handle;
  bool operator<(const BareTimer& other) const { return due > other.due; }
};
static_assert(sizeof(BareTimer) == 16);

// A due time for the awaiting coroutine, pushed by the awaiter as a scheduler would.
struct BareHeap {
  std::priority_queue<BareTimer> timers;
  double now = 0.0;
  double period = 0.0;
  auto wait() {
    struct Awaiter {
      BareHeap& heap;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<> h) const {
        heap.timers.push({heap.now + heap.period, h});
      }
      void await_resume() const noexcept {}
    };
    return Awaiter{*this};
  }
};

BareTask bareEveryFrame(uint64_t* resumed) {
  for (;;) {
    co_await std::suspend_always{};
    ++*resumed;
  }
}

BareTask bareLoop(BareHeap& heap, uint64_t* resumed) {
  for (;;) {
    co_await heap.wait();
    ++*resumed;
  }
}

// Resumes each of count coroutines once a round.
double bareFrameResumeNs(int count, int64_t rounds) {
  uint64_t resumed = 0;
  std::vector<BareTask> tasks;
  for (int i = 0; i < count; ++i) tasks.push_back(bareEveryFrame(&resumed));
  for (BareTask& t : tasks) t.handle.resume();
  Stopwatch watch;
  watch.start();
  for (int64_t r = 0; r < rounds; ++r) {
    for (BareTask& t : tasks) t.handle.resume();
  }
  watch.stop();
  for (BareTask& t : tasks) t.handle.destroy();
  return watch.per(static_cast<double>(resumed), 1e9);
}

// Which of count waiters share a due frame: runs of periodFrames neighbours (in the order
// they started), or every periodFrames-th one.
enum class Wake { runs, scattered };

int dueFrame(Wake wake, int index, int periodFrames) {
  return (wake == Wake::runs ? index / periodFrames : index) % periodFrames;
}

// count coroutines on a heap, staggered so that count / periodFrames are due each frame.
double bareTimedResumeNs(int count, int periodFrames, Wake wake, int64_t frames) {
  BareHeap heap;
  heap.period = periodFrames * kFrame;
  uint64_t resumed = 0;
  std::vector<BareTask> tasks;
  for (int i = 0; i < count; ++i) {
    tasks.push_back(bareLoop(heap, &resumed));
    heap.now = (dueFrame(wake, i, periodFrames) + 1) * kFrame - heap.period;
    tasks.back().handle.resume();  // to its first wait
  }
  heap.now = 0.0;
  Stopwatch watch;
  watch.start();
  for (int64_t f = 0; f < frames; ++f) {
    heap.now += kFrame;
    while (!heap.timers.empty() && heap.timers.top().due <= heap.now + engine::kTimeTolerance) {
      const std::coroutine_handle<> h = heap.timers.top().handle;
      heap.timers.pop();
      h.resume();
    }
  }
  watch.stop();
  for (BareTask& t : tasks) t.handle.destroy();
  return watch.per(static_cast<double>(resumed), 1e9);
}

// 10,000 sequences that each wait one frame, again and again.
void BM_FrameWaitSequences(benchmark::State& state) {
  constexpr int kSequences = 10000;
  engine::World world;
  const auto owners = populate<Waiter>(world, kOwners);
  uint64_t resumed = 0;
  for (int i = 0; i < kSequences; ++i) {
    Waiter* w = owners[static_cast<size_t>(i % kOwners)];
    w->startSequence(w->EveryFrame(&resumed));
  }
  warmUp(world);
  resumed = 0;
  const Stopwatch watch = stepFrames(state, world);
  const double ns = watch.per(static_cast<double>(resumed), 1e9);
  const double bare = bareFrameResumeNs(kSequences, std::max<int64_t>(state.iterations(), 100));
  state.counters["ns_per_resumed"] = ns;
  state.counters["bare_ns"] = bare;
  state.counters["ratio"] = ns / bare;
}
BENCHMARK(BM_FrameWaitSequences);

// Each waits 100 frames, staggered by frame: a hundredth of them resume in every frame,
// neighbours together (0) or scattered (1), on both sides alike.
void BM_WaitingSequences(benchmark::State& state) {
  constexpr int kSequences = 100000;
  constexpr int kPeriodFrames = 100;
  const auto wake = static_cast<Wake>(state.range(0));
  engine::World world;
  const auto owners = populate<Waiter>(world, kOwners);
  uint64_t resumed = 0;
  for (int i = 0; i < kSequences; ++i) {
    Waiter* w = owners[static_cast<size_t>(i % kOwners)];
    const double offset = (dueFrame(wake, i, kPeriodFrames) + 1) * kFrame;
    w->startSequence(w->Loop(offset, kPeriodFrames * kFrame, &resumed));
  }
  warmUp(world);
  resumed = 0;
  const Stopwatch watch = stepFrames(state, world);
  const auto frames = static_cast<double>(state.iterations());
  const double ns = watch.per(static_cast<double>(resumed), 1e9);
  const double bare = bareTimedResumeNs(kSequences, kPeriodFrames, wake,
                                        std::max<int64_t>(state.iterations(), 200));
  state.counters["resumed_per_frame"] = static_cast<double>(resumed) / frames;
  state.counters["ns_per_resumed"] = ns;
  state.counters["bare_ns"] = bare;
  state.counters["ratio"] = ns / bare;
}
BENCHMARK(BM_WaitingSequences)->ArgName("scattered")->Arg(0)->Arg(1);

// None is ever due: the frame must cost the same whatever their number.
void BM_IdleSequences(benchmark::State& state) {
  const auto count = state.range(0);
  engine::World world;
  const auto owners = populate<Waiter>(world, kOwners);
  for (int64_t i = 0; i < count; ++i) {
    Waiter* w = owners[static_cast<size_t>(i % kOwners)];
    w->startSequence(w->Sleep(kFarFuture));
  }
  warmUp(world);
  for (auto _ : state) world.step();
  state.counters["waiting"] = static_cast<double>(world.scheduler().liveSequences());
}
BENCHMARK(BM_IdleSequences)->Arg(1000)->Arg(100000);

// --- delayed calls

void scheduleFarCalls(const std::vector<Waiter*>& owners, int64_t count) {
  for (int64_t i = 0; i < count; ++i) {
    owners[static_cast<size_t>(i % kOwners)]->invoke("Tick", engine::gameSeconds(kFarFuture));
  }
}

void BM_PendingDelayedCalls(benchmark::State& state) {
  engine::World world;
  scheduleFarCalls(populate<Waiter>(world, kOwners), state.range(0));
  warmUp(world);
  for (auto _ : state) world.step();
  state.counters["pending"] = static_cast<double>(world.scheduler().liveCalls());
}
BENCHMARK(BM_PendingDelayedCalls)->Arg(1000)->Arg(100000);

// One invoke on each of a batch of components, then an untimed frame runs them, so that
// neither the heap nor any owner's list grows across iterations. The argument is how many
// far calls are pending besides.
void BM_ScheduleCall(benchmark::State& state) {
  constexpr int kBatch = 1000;
  engine::World world;
  scheduleFarCalls(populate<Waiter>(world, kOwners), state.range(0));
  const auto batch = populate<Waiter>(world, kBatch);
  warmUp(world);
  Stopwatch watch;
  for (auto _ : state) {
    watch.start();
    for (Waiter* w : batch) w->invoke("Tick", engine::gameSeconds(0));
    watch.stop();
    state.PauseTiming();
    world.step();
    state.ResumeTiming();
  }
  state.counters["ns_per_invoke"] =
      watch.per(static_cast<double>(state.iterations()) * kBatch, 1e9);
}
BENCHMARK(BM_ScheduleCall)->Arg(0)->Arg(100000);

// --- scene loading

// A directory of its own, removed with everything in it when the program ends.
struct TempDir {
  TempDir() {
    std::random_device seed;
    do {
      path = fs::temp_directory_path() / ("mechshift-engine-bench-" + std::to_string(seed()));
    } while (!fs::create_directory(path));
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() { fs::remove_all(path); }

  fs::path path;
};

constexpr int kRoots = 5;
constexpr int kGroups = 27;  // per root
constexpr int kLeaves = 36;  // per group: 5 * (1 + 27 * (1 + 36)) = 5,000 objects

json transform(int i) {
  const auto f = static_cast<float>(i);
  return {{"position", {f, f * 0.5f, 0}}, {"rotation", {0, f, 0}}, {"scale", {1, 1, 1}}};
}

json marker(int i, const std::string& target) {
  return {{"type", "Marker"},
          {"value", i},
          {"speed", 1.5 * i},
          {"label", "m" + std::to_string(i)},
          {"target", target}};
}

json label(const std::string& text) {
  return {{"type", "TextLabel"}, {"text", text}, {"color", {1, 0.5, 0.25, 1}}};
}

json leaf(int i, const std::string& groupPath) {
  const std::string name = "Leaf" + std::to_string(i);
  return {{"name", name},
          {"transform", transform(i)},
          {"components", json::array({label(name), marker(i, groupPath)})}};
}

json group(int i, const std::string& rootPath) {
  const std::string name = "Group" + std::to_string(i);
  json children = json::array();
  for (int l = 0; l < kLeaves; ++l) children.push_back(leaf(l, rootPath + "/" + name));
  return {{"name", name},
          {"transform", transform(i)},
          {"components", json::array({marker(i, rootPath)})},
          {"children", std::move(children)}};
}

json root(int i) {
  const std::string name = "Root" + std::to_string(i);
  json children = json::array();
  for (int g = 0; g < kGroups; ++g) children.push_back(group(g, "/" + name));
  return {{"name", name},
          {"transform", transform(i)},
          {"components", json::array({label(name)})},
          {"children", std::move(children)}};
}

// Written once per run; every load benchmark reads the same file.
const std::string& sceneFile() {
  static const TempDir dir;
  static const std::string path = [] {
    json objects = json::array();
    for (int r = 0; r < kRoots; ++r) objects.push_back(root(r));
    const fs::path file = dir.path / "bench5000.json";
    std::ofstream(file) << json{{"name", "Bench5000"}, {"objects", std::move(objects)}}.dump(1);
    return file.string();
  }();
  return path;
}

std::unique_ptr<engine::World> sceneWorld() {
  static const auto modules = [] {
    auto m = std::make_shared<engine::Modules>();
    m->types<Marker>();
    return std::shared_ptr<const engine::Modules>(std::move(m));
  }();
  engine::WorldConfig config;
  config.modules = modules;
  return std::make_unique<engine::World>(std::move(config));
}

// A fresh world per load, made and dropped outside the timed part; warm has the parsed
// document cached already, so only the build is timed.
void runLoads(benchmark::State& state, bool warm) {
  const std::string& path = sceneFile();
  size_t objects = 0;
  Stopwatch watch;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = sceneWorld();
    if (warm) world->scenes().document(path);
    state.ResumeTiming();
    watch.start();
    world->scenes().loadFile(path);
    watch.stop();
    state.PauseTiming();
    objects = world->objectsInOrder().size();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["ms_per_load"] = watch.per(static_cast<double>(state.iterations()), 1e3);
}

void BM_LoadScene5000Cold(benchmark::State& state) {
  runLoads(state, false);
}
BENCHMARK(BM_LoadScene5000Cold)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadScene5000Warm(benchmark::State& state) {
  runLoads(state, true);
}
BENCHMARK(BM_LoadScene5000Warm)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bare references of a cold load: the same file read and parsed alone, by the fast reader
// that loads now read it with and by the JSON library that read it before.
void BM_ParseScene5000Bare(benchmark::State& state) {
  const std::string& path = sceneFile();
  for (auto _ : state) benchmark::DoNotOptimize(engine::ContentDocument::read(path));
}
BENCHMARK(BM_ParseScene5000Bare)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ParseScene5000JsonLibrary(benchmark::State& state) {
  const std::string& path = sceneFile();
  for (auto _ : state) benchmark::DoNotOptimize(engine::readContentFile(path));
}
BENCHMARK(BM_ParseScene5000JsonLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
