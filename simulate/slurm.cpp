/*
 * Turns a request into a Slurm array job. The batch script has two readers with different rules:
 * sbatch takes the #SBATCH lines without a shell, so the path there is limited in its characters,
 * while bash reads the command line, so the words taken from the request are single-quoted.
 * Submitting writes the script into the out folder, hands it to sbatch and reads the job id back
 * from its standard output; printing stops before anything is written.
 */
#include "simulate/slurm.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include <fmt/format.h>

#include "simulate/parameters.h"
#include "simulate/sim_error.h"
#include "simulate/spawn.h"

namespace simulate {

namespace {

namespace fs = std::filesystem;

std::string quoted(const std::string& word) {
  std::string out = "'";
  // A quote cannot be escaped inside single quotes, so it closes the string, adds an escaped quote
  // and opens it again: it's becomes 'it'\''s'.
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Paths written into #SBATCH lines are read by sbatch, not by a shell: nothing but plain
// path characters may go there.
std::string checkedPath(const std::string& path, const char* what) {
  for (char c : path) {
    if (!std::isalnum(static_cast<unsigned char>(c)) &&
        std::string("/._-+").find(c) == std::string::npos) {
      throw SimError(fmt::format(
          "{} \"{}\": a Slurm array needs a path of letters, digits and / . _ - +", what, path));
    }
  }
  return path;
}

std::string taskCommand(const Request& r, int shards, const std::string& program) {
  std::vector<std::string> words = {program,      "simulate",
                                    "--players",  std::to_string(r.players),
                                    "--days",     std::to_string(r.days),
                                    "--seed",     std::to_string(r.seed),
                                    "--fidelity", r.fidelity == Fidelity::Full ? "full" : "model",
                                    "--build",    r.build,
                                    "--content",  fs::absolute(r.contentDir).string()};
  // Left out at 0, so each task falls back to the cores of the machine it lands on.
  if (r.jobs > 0) words.insert(words.end(), {"--jobs", std::to_string(r.jobs)});
  for (const std::string& s : r.sets) {
    const Parameter p = parseParameter(s, "--set " + s);
    words.insert(words.end(), {"--set", fmt::format("{}={}", p.key, p.value)});
  }
  std::string line = "exec";
  for (const std::string& w : words) line += " " + quoted(w);
  const std::string out = fs::absolute(r.out).string();
  // The task id stays outside the single quotes so that bash expands it: with 4 shards, task 2
  // gets --shard 2/4 and writes into shard-2.
  return line +
         fmt::format(
             " --shard \"$SLURM_ARRAY_TASK_ID/{}\" --out {}/shard-\"$SLURM_ARRAY_TASK_ID\"\n",
             shards, quoted(out));
}

std::string selfPath() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) throw SimError("cannot tell where the mechshift command is");
  return self.string();
}

}  // namespace

std::string batchScript(const Request& r, int shards, const std::string& program) {
  if (!r.grid.empty()) throw SimError("--slurm-array runs one point: give --set, not --grid");
  if (r.out.empty()) throw SimError("--out DIR is needed");
  const std::string out = checkedPath(fs::absolute(r.out).string(), "--out");
  // Task ids start at 0, so 4 shards give --array=0-3.
  return fmt::format(
             "#!/bin/bash\n"
             "#SBATCH --job-name=mechshift-simulate\n"
             "#SBATCH --array=0-{}\n"
             "#SBATCH --output={}/slurm-%a.log\n"
             "set -e\n",
             shards - 1, out) +
         taskCommand(r, shards, program);
}

int submitArray(const Request& r, int shards, bool printOnly, std::ostream& out) {
  const std::string script = batchScript(r, shards, selfPath());
  if (printOnly) {
    out << script;
    return 0;
  }
  // The folder has to exist before the job starts, because the tasks' logs go into it as well as
  // the script.
  fs::create_directories(r.out);
  const fs::path file = fs::absolute(r.out) / "simulate.sbatch";
  // The temporary stream closes at the end of this statement, so the script is written out before
  // sbatch opens it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << script;
  std::string jobId;
  if (runProgram("/usr/bin/sbatch", {"--parsable", file.string()}, "", &jobId) != 0) {
    throw SimError(fmt::format("sbatch refused {}", file.string()));
  }
  if (!jobId.empty() && jobId.back() == '\n') jobId.pop_back();
  out << fmt::format("submitted job {}: {} shards into {}/shard-*\n", jobId, shards, r.out);
  out << fmt::format("when it is done: mechshift simulate merge {0}/shard-* --out {0}/merged\n",
                     r.out);
  return 0;
}

}  // namespace simulate
