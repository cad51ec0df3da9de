/*
 * Adds the `simulate` subcommand, with `merge` below it, to a command line and does the work from
 * a callback during the parse. The options write into one shared object of choices; run() turns
 * the textual ones into request fields and then calibrates, submits a Slurm array or simulates
 * directly. An exception from the work is printed to the error stream, and the exit status always
 * leaves as a CLI::RuntimeError.
 */
#include "app/simulate_command.h"

#include <unistd.h>

#include <memory>
#include <ostream>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "simulate/calibrate.h"
#include "simulate/sim_error.h"
#include "simulate/simulation.h"
#include "simulate/slurm.h"

namespace mechshift {

namespace {

// Holds the request plus the choices that are not request fields as typed. The initial values
// double as the defaults that capture_default_str shows in the help.
struct SimulateChoices {
  simulate::Request request;
  std::string fidelity = "model";
  std::string shard;
  std::string calibrate;
  int plays = 20;
  int slurmArray = 0;
  bool printOnly = false;
  std::vector<std::string> mergeDirs;
  std::string mergeOut;
};

simulate::Shard parseShard(const std::string& text) {
  const size_t slash = text.find('/');
  int index = -1, count = 0;
  try {
    size_t used = 0, usedCount = 0;
    // Without a slash, the npos arithmetic makes both calls read the whole text, and the test for
    // npos below refuses it.
    index = std::stoi(text.substr(0, slash), &used);
    count = std::stoi(text.substr(slash + 1), &usedCount);
    // stoi stops quietly at the first character that is no digit, so the lengths are compared: in
    // 2x/8 it uses one character where the slash is at 2.
    if (used != slash || usedCount != text.size() - slash - 1) index = -1;
  } catch (const std::exception&) {
    // stoi throws for a part without digits or beyond int; both end in the same message as a bad
    // range.
    index = -1;
  }
  // For K = 4 the valid shards are 0/4 to 3/4; 4/4 is refused.
  if (slash == std::string::npos || index < 0 || count < 1 || index >= count) {
    throw simulate::SimError(fmt::format("--shard {}: expected i/K with 0 <= i < K", text));
  }
  return {index, count};
}

int run(SimulateChoices& c, std::ostream& out) {
  simulate::Request& r = c.request;
  // The option's IsMember check lets through only model and full, so anything but full means
  // model.
  r.fidelity = c.fidelity == "full" ? simulate::Fidelity::Full : simulate::Fidelity::Model;
  if (!c.shard.empty()) r.shard = parseShard(c.shard);
  r.progress = isatty(STDERR_FILENO) != 0;
  // Calibration comes first, so --slurm-array has no effect beside --calibrate.
  if (!c.calibrate.empty()) {
    simulate::calibrateModel(r, c.plays, c.calibrate, out);
    return 0;
  }
  // 0 means the option was not given, since its check accepts only positive numbers.
  if (c.slurmArray > 0) return simulate::submitArray(r, c.slurmArray, c.printOnly, out);
  simulate::simulatePopulation(r, out);
  return 0;
}

// Each option keeps a reference to a field of c, so c must stay at the same address until the
// parse is over.
void addOptions(CLI::App& sim, SimulateChoices& c) {
  simulate::Request& r = c.request;
  sim.add_option("--players", r.players, "Simulated players")->capture_default_str();
  sim.add_option("--days", r.days, "Days of the simulated universal clock")->capture_default_str();
  sim.add_option("--out", r.out, "The results folder");
  sim.add_option("--seed", r.seed, "The population's seed")->capture_default_str();
  sim.add_option("--jobs", r.jobs, "Threads (default: every core)")->check(CLI::PositiveNumber);
  sim.add_option("--fidelity", c.fidelity, "model: levels drawn from the level model; full: played")
      ->check(CLI::IsMember({"model", "full"}))
      ->capture_default_str();
  sim.add_option("--frame-seconds", r.frameSeconds, "The length of one frame of the game")
      ->check(CLI::Range(0.001, 1.0))
      ->capture_default_str();
  sim.add_option("--build", r.build, "The build: main or second")->capture_default_str();
  sim.add_option("--content", r.contentDir, "The content folder")->check(CLI::ExistingDirectory);
  sim.add_option("--set", r.sets, "KEY=VALUE: a content parameter or a population habit");
  sim.add_option("--grid", r.grid, "A grid file: one result per point and a comparison")
      ->check(CLI::ExistingFile);
  sim.add_option("--shard", c.shard, "i/K: only the players whose id is i modulo K");
  sim.add_option("--slurm-array", c.slurmArray, "Submit a Slurm array of K shards")
      ->check(CLI::PositiveNumber);
  sim.add_option("--calibrate", c.calibrate,
                 "Fit the level model from full plays; write it to FILE");
  sim.add_option("--plays", c.plays, "With --calibrate: plays of each level at each skill")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  sim.add_flag("--print-only", c.printOnly, "With --slurm-array: print the batch script");
  sim.add_flag("--every-frame", r.everyFrame,
               "At model fidelity, step the gameplay scene frame by frame (slower, same results)");
}

}  // namespace

void addSimulateCommand(CLI::App& app, std::ostream& out, std::ostream& err) {
  // Shared because the parse happens after this function returns: the callback's copy keeps the
  // fields alive that the options write to. The two streams are captured by reference and must
  // outlive the parse too.
  auto c = std::make_shared<SimulateChoices>();
  CLI::App* sim = app.add_subcommand("simulate", "Plays a seeded population of players over days");
  addOptions(*sim, *c);
  CLI::App* merge = sim->add_subcommand("merge", "Joins shards' results into one run's");
  merge->add_option("DIR", c->mergeDirs, "The shards' results folders")->required();
  merge->add_option("--out", c->mergeOut, "The merged results folder")->required();
  sim->callback([c, sim, merge, &out, &err] {
    // Starts as failure, so an exception anywhere below leaves 1 without setting it.
    int status = 1;
    try {
      // merge has no callback of its own; this one serves both and asks which was given.
      if (sim->got_subcommand(merge)) {
        simulate::mergeShards(c->mergeDirs, c->mergeOut);
        status = 0;
      } else {
        status = run(*c, out);
      }
    } catch (const std::exception& e) {
      err << "mechshift simulate: " << e.what() << '\n';
    }
    // Stays outside the try block, because the catch above would otherwise take this exception for
    // a failure and print it. It is thrown for status 0 as well.
    throw CLI::RuntimeError(status);
  });
}

}  // namespace mechshift
