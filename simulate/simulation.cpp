/*
 * Runs one point, or each point of a grid, and writes the results. A point goes through a fixed
 * chain: content with the parameters applied, setup read from that content, players of the shard,
 * results, files, summary. The summaries of a grid's points are kept in grid order and end up in
 * one comparison beside the points' folders. Merging shards skips the playing and goes straight
 * from files read back to the same writer.
 */
#include "simulate/simulation.h"

#include <filesystem>
#include <ostream>
#include <thread>

#include <fmt/format.h>

#include "simulate/grid.h"
#include "simulate/json_file.h"
#include "simulate/parameters.h"
#include "simulate/progress_bar.h"
#include "simulate/results_files.h"
#include "simulate/setup_files.h"
#include "simulate/sim_error.h"

namespace simulate {

namespace fs = std::filesystem;

int defaultJobs() {
  // hardware_concurrency may return 0 when the count is unknown; the floor of 1 keeps at least one
  // worker.
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

namespace {

RunInfo infoFor(const Request& request, const std::vector<Parameter>& parameters) {
  RunInfo info{request.players, request.days, request.seed, request.fidelity,
               request.build,   {},           request.shard};
  for (const Parameter& p : parameters) info.parameters.emplace_back(p.key, p.value);
  return info;
}

// One point: the players of the shard, written into dir.
Summary runPoint(const Request& request, const std::vector<Parameter>& parameters,
                 const std::string& dir, std::ostream& out) {
  const RunContent content(request.contentDir, request.build, parameters);
  const Setup setup = readSetup(request, content.dir(), parameters);
  const std::vector<int> ids = playerIds(request.players, request.shard);
  ProgressBar bar(ids.size(), request.progress);
  const Results results = runPlayers(setup, ids, request.jobs > 0 ? request.jobs : defaultJobs(),
                                     [&bar](size_t done) { bar.update(done); });
  bar.finish();
  const Summary summary = writeResults(dir, results, infoFor(request, parameters));
  out << fmt::format("{}: {} players x {} days, {} level attempts\n", dir, ids.size(), request.days,
                     results.attempts.rows.size());
  return summary;
}

}  // namespace

void simulatePopulation(const Request& request, std::ostream& out) {
  if (request.out.empty()) throw SimError("--out DIR is needed");
  if (request.players < 1 || request.days < 1)
    throw SimError("--players and --days must be at least 1");
  // Parsed ahead of the first point, so an exception from parsing leaves nothing played.
  std::vector<Parameter> sets;
  for (const std::string& s : request.sets) sets.push_back(parseParameter(s, "--set " + s));
  if (request.grid.empty()) {
    runPoint(request, sets, request.out, out);
    return;
  }
  const Grid grid = readGrid(JsonFile::read(request.grid));
  std::vector<PointResult> points;
  for (const GridPoint& point : grid.points) {
    std::vector<Parameter> parameters = sets;
    // The point's own parameters follow the shared ones, so the list holds the --set values first,
    // then the grid's.
    parameters.insert(parameters.end(), point.parameters.begin(), point.parameters.end());
    // The folder is named after the point, so the names within a grid must differ.
    const std::string dir = (fs::path(request.out) / point.name).string();
    points.push_back({point.name, runPoint(request, parameters, dir, out)});
  }
  writeComparison(request.out, points);
  out << fmt::format("{}: comparison of {} grid points\n", request.out, points.size());
}

void mergeShards(const std::vector<std::string>& dirs, const std::string& outDir) {
  const Merged merged = readShards(dirs);
  writeResults(outDir, merged.results, merged.info);
}

}  // namespace simulate
