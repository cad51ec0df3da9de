#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/store/store.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kKeyCount = 1000;

// A directory of its own, removed with everything in it when done.
struct TempDir {
  TempDir() {
    std::random_device seed;
    do {
      path = fs::temp_directory_path() / ("mechshift-store-bench-" + std::to_string(seed()));
    } while (!fs::create_directory(path));
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() { fs::remove_all(path); }

  fs::path path;
};

// Declared in this order so that the store closes before its directory goes.
struct BenchStore {
  TempDir dir;
  engine::PersistentStore store{(dir.path / "bench.db").string(), nullptr};
};

std::vector<std::string> makeKeys() {
  std::vector<std::string> keys;
  for (size_t i = 0; i < kKeyCount; ++i) keys.push_back("progress/level-" + std::to_string(i));
  return keys;
}

double percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  const auto rank = static_cast<std::ptrdiff_t>(fraction * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), samples.begin() + rank, samples.end());
  return samples[static_cast<size_t>(rank)];
}

double maxOf(const std::vector<double>& samples) {
  return samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end());
}

// The cost of a write to the calling (frame) thread; the writer thread commits meanwhile.
void BM_StoreWrite(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  BenchStore bench;
  const std::vector<std::string> keys = makeKeys();
  std::vector<double> latenciesUs;
  latenciesUs.reserve(state.max_iterations);
  size_t i = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    bench.store.setInt(keys[i % kKeyCount], static_cast<int>(i));
    latenciesUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    ++i;
  }
  state.counters["p99_us"] = percentile(latenciesUs, 0.99);
  state.counters["max_us"] = maxOf(latenciesUs);
}
BENCHMARK(BM_StoreWrite)->MinTime(1.0);

// Context switches of the calling thread so far: those it asked for by sleeping, and those the
// scheduler forced on it (another thread wanted the core).
struct Switches {
  long slept = 0;
  long preempted = 0;
};

Switches switchesSoFar() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return {usage.ru_nvcsw, usage.ru_nivcsw};
}

// What the frame loop learns about the frame thread's store calls.
struct CallStats {
  long slept = 0, preempted = 0, over1ms = 0;
  double maxKeptCoreUs = 0;  // the longest call that kept its core throughout
  std::vector<double> us;
  // The bare reference, timed the same way in the same frames: a write to a plain map, which is
  // all a store call does on the frame thread when it never waits. Its longest times are the
  // machine's (interrupts, a busy host), not the store's.
  std::vector<double> bareUs;

  void record(double callUs, Switches before, Switches after) {
    slept += after.slept - before.slept;
    preempted += after.preempted - before.preempted;
    const bool keptCore = after.slept == before.slept && after.preempted == before.preempted;
    if (keptCore) maxKeptCoreUs = std::max(maxKeptCoreUs, callUs);
    over1ms += callUs > 1000.0 ? 1 : 0;
    us.push_back(callUs);
  }

  void report(benchmark::State& state) const {
    state.counters["writes"] = static_cast<double>(us.size());
    state.counters["sleeps_in_store_calls"] = static_cast<double>(slept);
    state.counters["preempted_in_store_calls"] = static_cast<double>(preempted);
    state.counters["calls_over_1ms"] = static_cast<double>(over1ms);
    state.counters["p99_us"] = percentile(us, 0.99);
    state.counters["max_us"] = maxOf(us);
    state.counters["max_us_not_preempted"] = maxKeptCoreUs;
    state.counters["bare_p99_us"] = percentile(bareUs, 0.99);
    state.counters["bare_max_us"] = maxOf(bareUs);
  }
};

// A game's frames at 60 a second, each writing kWritesPerFrame keys and asking for a flush
// every second, so that the writer commits and checkpoints throughout: how often the frame
// thread slept inside a store call (voluntary context switches around each call), how often the
// scheduler took its core away meanwhile (involuntary ones: the machine's load, not the store),
// and how long the calls took (p99, longest, longest of those that kept their core).
void BM_StoreFrameLoop(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr int kFrames = 600;
  constexpr int kWritesPerFrame = 167;  // 100,200 writes in ten seconds
  constexpr auto kFrame = std::chrono::microseconds(16667);
  const auto sinceUs = [](Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  };
  const std::vector<std::string> keys = makeKeys();
  CallStats stats;
  std::unordered_map<std::string, int> bare;
  size_t writes = 0;
  for (auto _ : state) {
    BenchStore bench;
    auto next = Clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
      for (int i = 0; i < kWritesPerFrame; ++i, ++writes) {
        const std::string& key = keys[writes % kKeyCount];
        const Switches before = switchesSoFar();
        const auto start = Clock::now();
        bench.store.setInt(key, frame);
        if (i == 0 && frame % 60 == 59) bench.store.flush();
        if (i == 1) bench.store.deliverWarnings();
        const double us = sinceUs(start);
        stats.record(us, before, switchesSoFar());
        const auto bareStart = Clock::now();
        bare[key] = frame;
        stats.bareUs.push_back(sinceUs(bareStart));
      }
      next += kFrame;
      std::this_thread::sleep_until(next);
    }
  }
  stats.report(state);
}
BENCHMARK(BM_StoreFrameLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StoreRead(benchmark::State& state) {
  BenchStore bench;
  const std::vector<std::string> keys = makeKeys();
  for (size_t i = 0; i < kKeyCount; ++i) bench.store.setInt(keys[i], static_cast<int>(i));
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench.store.getInt(keys[i % kKeyCount]));
    ++i;
  }
}
BENCHMARK(BM_StoreRead);

}  // namespace
