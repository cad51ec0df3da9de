#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "simulate/population_run.h"
#include "simulate/setup.h"

namespace simulate {

// What `mechshift simulate` was asked.
struct Request {
  int players = 1000;
  int days = 30;
  uint64_t seed = 1;
  int jobs = 0;  // 0: every core
  Fidelity fidelity = Fidelity::Model;
  std::string build = "main";
  std::string contentDir = MECHSHIFT_CONTENT_DIR;
  std::string out;
  std::vector<std::string> sets;  // KEY=VALUE
  std::string grid;               // a grid file, or empty
  Shard shard;
  double frameSeconds = 1.0 / 30.0;  // the length of a frame of every launch
  bool progress = false;             // a progress bar on stderr
  bool everyFrame = false;           // no held motion at model fidelity (Setup::everyFrame)
};

// Runs the request (every point of its grid, if it has one) and writes the results into its
// out folder; says what it wrote on out.
void simulatePopulation(const Request& request, std::ostream& out);

// Joins the shards in dirs into the results one machine gives, written into outDir.
void mergeShards(const std::vector<std::string>& dirs, const std::string& outDir);

[[nodiscard]] int defaultJobs();

}  // namespace simulate
