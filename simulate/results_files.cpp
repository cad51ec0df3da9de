/*
 * Writes a run's results folder, reads shard folders back as one run, and writes the comparison of
 * several points. writeResults stores the raw rows and run.json beside the summary, and readShards
 * needs only those raw files, so a merged run can be summarized afresh. RunInfo travels through
 * infoJson and readInfo, which must agree on keys and layout.
 */
#include "simulate/results_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "simulate/json_file.h"
#include "simulate/report.h"
#include "simulate/sim_error.h"
#include "simulate/summary.h"
#include "simulate/table.h"

namespace simulate {

namespace fs = std::filesystem;

namespace {

void writeText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // The flush brings out errors of buffered writes, which would otherwise pass unnoticed when the
  // destructor closes the file.
  if (!out.flush()) throw SimError(path.string() + ": cannot be written");
}

RunInfo readInfo(const JsonFile& f) {
  RunInfo info;
  info.players = static_cast<int>(f.number("/players"));
  info.days = static_cast<int>(f.number("/days"));
  // Read as a 64-bit integer, since a double cannot hold every seed above 2 to the power 53.
  info.seed = f.at("/seed").get<uint64_t>();
  info.fidelity = f.text("/fidelity") == "full" ? Fidelity::Full : Fidelity::Model;
  info.build = f.text("/build");
  for (const auto& p : f.at("/parameters")) info.parameters.emplace_back(p.at(0), p.at(1));
  info.shard = {static_cast<int>(f.number("/shard/0")), static_cast<int>(f.number("/shard/1"))};
  return info;
}

// The shard index is left out because it is what differs between the shards of one run. Parameters
// must match in order as well as in value.
bool sameRun(const RunInfo& a, const RunInfo& b) {
  return a.players == b.players && a.days == b.days && a.seed == b.seed &&
         a.fidelity == b.fidelity && a.build == b.build && a.parameters == b.parameters &&
         a.shard.count == b.shard.count;
}

// Rows of one player stay in their order; players come in id order as one run writes them.
void sortByPlayer(Table& table) {
  // Shards 0 and 1 of 2 are appended as players 0, 2, 4, 1, 3, 5; the sort interleaves them, and
  // its stability keeps each player's rows in sequence.
  std::stable_sort(table.rows.begin(), table.rows.end(),
                   [](const auto& a, const auto& b) { return a[0] < b[0]; });
}

}  // namespace

nlohmann::ordered_json infoJson(const RunInfo& info) {
  nlohmann::ordered_json parameters = nlohmann::ordered_json::array();
  // A list of pairs rather than an object, so the order given is kept and readInfo can take each
  // pair by position.
  for (const auto& [key, value] : info.parameters) parameters.push_back({key, value});
  return {{"players", info.players},
          {"days", info.days},
          {"seed", info.seed},
          {"fidelity", info.fidelity == Fidelity::Full ? "full" : "model"},
          {"build", info.build},
          {"parameters", parameters},
          {"shard", {info.shard.index, info.shard.count}}};
}

Summary writeResults(const std::string& dir, const Results& results, const RunInfo& info) {
  // Must come first: opening a file for writing does not create its folder.
  fs::create_directories(dir);
  writeCsv(results.days, (fs::path(dir) / "days.csv").string());
  writeCsv(results.attempts, (fs::path(dir) / "attempts.csv").string());
  writeText(fs::path(dir) / "run.json", infoJson(info).dump(2) + "\n");
  const Summary summary = summarize(results, info);
  writeText(fs::path(dir) / "summary.json", summary.dump(2) + "\n");
  writeReport(dir, summary);
  return summary;
}

Merged readShards(const std::vector<std::string>& dirs) {
  Merged merged;
  std::vector<bool> seen;
  for (const std::string& dir : dirs) {
    const RunInfo info = readInfo(JsonFile::read((fs::path(dir) / "run.json").string()));
    Results part{readCsv((fs::path(dir) / "days.csv").string()),
                 readCsv((fs::path(dir) / "attempts.csv").string())};
    if (seen.empty()) {
      merged = {std::move(part), info};
      // The first folder sets how many shards to expect. The minimum of 1 keeps seen from staying
      // empty, which is what marks the first folder.
      seen.assign(static_cast<size_t>(std::max(info.shard.count, 1)), false);
    } else {
      if (!sameRun(info, merged.info)) throw SimError(dir + ": a shard of another run");
      merged.results.days.append(part.days);
      merged.results.attempts.append(part.attempts);
    }
    const size_t index = static_cast<size_t>(info.shard.index);
    // A negative index turns into a huge size_t, so the range check refuses it too. With 3 shards,
    // an index of 3 or a second 1 throws.
    if (index >= seen.size() || seen[index])
      throw SimError(dir + fmt::format(": shard {} again", index));
    seen[index] = true;
  }
  // Without folders seen is empty and holds no false entry, so that case needs its own test.
  if (dirs.empty() || std::find(seen.begin(), seen.end(), false) != seen.end()) {
    throw SimError(fmt::format("{} of {} shards given", std::count(seen.begin(), seen.end(), true),
                               seen.size()));
  }
  sortByPlayer(merged.results.days);
  sortByPlayer(merged.results.attempts);
  // Set after the loop, which compares each folder's shard count with the first one's.
  merged.info.shard = {0, 1};
  return merged;
}

void writeComparison(const std::string& dir, const std::vector<PointResult>& points) {
  std::string csv = "point";
  // The header line comes from the first point, so points must not be empty and all of them need
  // the same headline keys in the same order. Unlike writeResults, this function expects dir to
  // exist.
  const Summary& first = points.front().summary["headline"];
  for (const auto& [key, value] : first.items()) csv += "," + key;
  csv += "\n";
  for (const PointResult& p : points) {
    csv += p.name;
    for (const auto& [key, value] : p.summary["headline"].items()) csv += "," + value.dump();
    csv += "\n";
  }
  writeText(fs::path(dir) / "comparison.csv", csv);
  writeComparisonPage(dir, points);
}

}  // namespace simulate
