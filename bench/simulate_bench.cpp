#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "simulate/scratch_folder.h"
#include "simulate/simulation.h"

// A simulated population: every launch, menu and level end is the game's own. Player-days
// counts every day of every player (a player who stopped costs nothing on later days). Beside
// the rates by the wall clock, the rates by the process's time on the cores: on a machine
// shared with other work the wall clock says how busy it was, the cores' time what a free
// core would do.
namespace {

// The time all threads of this process spent on a core, in seconds.
double processCoreSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Spent {
  double coreSeconds = 0;
  int64_t attempts = 0;  // level attempts, over all iterations
};

int64_t attemptRows(const std::string& dir) {
  std::ifstream csv(dir + "/attempts.csv");
  const auto lines = std::count(std::istreambuf_iterator<char>(csv), {}, '\n');
  return std::max<int64_t>(lines - 1, 0);  // less the header
}

// Runs the population once per iteration.
Spent simulate(benchmark::State& state, simulate::Request request) {
  Spent spent;
  for (auto _ : state) {
    const simulate::ScratchFolder out;
    request.out = out.path() + "/results";
    std::ostringstream said;
    const double before = processCoreSeconds();
    simulate::simulatePopulation(request, said);
    spent.coreSeconds += processCoreSeconds() - before;
    spent.attempts += attemptRows(request.out);
  }
  return spent;
}

// done: what one iteration did.
void countRates(benchmark::State& state, const std::string& what, double done, int jobs,
                double coreSeconds) {
  using benchmark::Counter;
  state.counters[what + "_per_s"] = Counter(done, Counter::kIsIterationInvariantRate);
  state.counters[what + "_per_s_per_job"] =
      Counter(done / jobs, Counter::kIsIterationInvariantRate);
  const double iterations = static_cast<double>(state.iterations());
  state.counters[what + "_per_core_s"] = done * iterations / coreSeconds;
}

void BM_SimulateModel(benchmark::State& state) {
  simulate::Request request;
  request.players = static_cast<int>(state.range(0));
  request.jobs = static_cast<int>(state.range(1));
  request.days = 30;
  const Spent spent = simulate(state, request);
  countRates(state, "player_days", static_cast<double>(request.players) * request.days,
             request.jobs, spent.coreSeconds);
}
BENCHMARK(BM_SimulateModel)
    ->ArgNames({"players", "jobs"})
    ->Args({100, 1})
    ->Args({200, 2})
    ->Args({400, 4})
    ->Args({800, 8})
    ->Args({1500, 15})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// Full fidelity on one job: the autopilot plays every level in the real gameplay scene.
void BM_SimulateFull(benchmark::State& state) {
  simulate::Request request;
  request.players = 3;
  request.days = 2;
  request.jobs = 1;
  request.fidelity = simulate::Fidelity::Full;
  const Spent spent = simulate(state, request);
  const double levels =
      static_cast<double>(spent.attempts) / static_cast<double>(state.iterations());
  countRates(state, "levels", levels, 1, spent.coreSeconds);
  state.counters["levels"] = levels;
}
BENCHMARK(BM_SimulateFull)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
