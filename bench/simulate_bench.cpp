#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "simulate/scratch_folder.h"
#include "simulate/simulation.h"

// A simulated population at model fidelity: every launch, menu and level end is the game's
// own, so this is mostly scene loads and the frames between taps. Player-days counts every
// day of every player (a player who stopped costs nothing on later days).
namespace {

void BM_SimulateModel(benchmark::State& state) {
  const int players = static_cast<int>(state.range(0));
  const int jobs = static_cast<int>(state.range(1));
  constexpr int kDays = 30;
  for (auto _ : state) {
    const simulate::ScratchFolder out;
    simulate::Request request;
    request.players = players;
    request.days = kDays;
    request.jobs = jobs;
    request.out = out.path() + "/results";
    std::ostringstream said;
    simulate::simulatePopulation(request, said);
  }
  const double playerDays = static_cast<double>(players) * kDays;
  state.counters["player_days_per_s"] =
      benchmark::Counter(playerDays, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["player_days_per_s_per_job"] =
      benchmark::Counter(playerDays / jobs, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SimulateModel)
    ->ArgNames({"players", "jobs"})
    ->Args({20, 1})
    ->Args({40, 2})
    ->Args({80, 4})
    ->Args({160, 8})
    ->Args({300, 15})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
