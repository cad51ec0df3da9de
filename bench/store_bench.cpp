#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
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
  state.counters["max_us"] =
      latenciesUs.empty() ? 0 : *std::max_element(latenciesUs.begin(), latenciesUs.end());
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
  const std::vector<std::string> keys = makeKeys();
  long slept = 0, preempted = 0, callsOver1ms = 0, writes = 0;
  double maxUsRunning = 0;  // the longest call that kept its core throughout
  std::vector<double> latenciesUs;
  latenciesUs.reserve(static_cast<size_t>(kFrames * kWritesPerFrame));
  for (auto _ : state) {
    BenchStore bench;
    auto next = Clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
      for (int i = 0; i < kWritesPerFrame; ++i, ++writes) {
        const Switches before = switchesSoFar();
        const auto start = Clock::now();
        bench.store.setInt(keys[static_cast<size_t>(writes) % kKeyCount], frame);
        if (i == 0 && frame % 60 == 59) bench.store.flush();
        if (i == 1) bench.store.deliverWarnings();
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        const Switches after = switchesSoFar();
        slept += after.slept - before.slept;
        preempted += after.preempted - before.preempted;
        const bool keptCore = after.slept == before.slept && after.preempted == before.preempted;
        if (keptCore) maxUsRunning = std::max(maxUsRunning, us);
        callsOver1ms += us > 1000.0 ? 1 : 0;
        latenciesUs.push_back(us);
      }
      next += kFrame;
      std::this_thread::sleep_until(next);
    }
  }
  state.counters["writes"] = static_cast<double>(writes);
  state.counters["sleeps_in_store_calls"] = static_cast<double>(slept);
  state.counters["preempted_in_store_calls"] = static_cast<double>(preempted);
  state.counters["max_us_not_preempted"] = maxUsRunning;
  state.counters["calls_over_1ms"] = static_cast<double>(callsOver1ms);
  state.counters["p99_us"] = percentile(latenciesUs, 0.99);
  state.counters["max_us"] =
      latenciesUs.empty() ? 0 : *std::max_element(latenciesUs.begin(), latenciesUs.end());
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
