#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "simulate/population_run.h"
#include "simulate/setup.h"

namespace simulate {

// What a results folder was made from (its run.json): a merge checks its shards agree.
struct RunInfo {
  int players = 0, days = 0;
  uint64_t seed = 0;
  Fidelity fidelity = Fidelity::Model;
  std::string build;
  std::vector<std::pair<std::string, double>> parameters;
  Shard shard;
};

using Summary = nlohmann::ordered_json;

// The run as run.json and the summary state it.
[[nodiscard]] nlohmann::ordered_json infoJson(const RunInfo& info);

// days.csv, attempts.csv, run.json, summary.json, the plots and index.html, in dir.
Summary writeResults(const std::string& dir, const Results& results, const RunInfo& info);

struct Merged {
  Results results;
  RunInfo info;  // as one machine's run: shard 0 of 1
};

// Reads the shards' folders; throws SimError unless they are the K shards of one run.
[[nodiscard]] Merged readShards(const std::vector<std::string>& dirs);

struct PointResult {
  std::string name;
  Summary summary;
};

// comparison.csv and index.html over the points' headline figures, in dir.
void writeComparison(const std::string& dir, const std::vector<PointResult>& points);

}  // namespace simulate
