// Kills a process that writes the saved-progress store at random moments, then checks what it
// left: the file is intact and opens as a healthy store, every write the writer saw
// acknowledged as durable is there, and the contents are those after some prefix of its
// writes, never a mix. Each trial starts from the file the last one left.
//
// It also says how long before the kill the first write it lost had been made: the unsaved window.
// With --aimed, kills fall 0-2 ms after acts that write several keys in one group instead, and
// every file must hold whole acts (--aimed-ungrouped writes them without a group, and splits).
//
//   store_crash [--aimed | --aimed-ungrouped] [--trials N] [--seed S]
//   (CI runs a few hundred of each; run thousands by hand)
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/store/store.h"
#include "tests/crash/aimed_acts.h"
#include "tests/crash/shared_times.h"
#include "tests/engine/store_contents.h"

namespace {

namespace fs = std::filesystem;
using engine::PersistentStore;
using Contents = enginetest::StoreContents;
using enginetest::contentsOf;

constexpr int kMostWrites = 4000;  // a writer that is not killed ends after these
constexpr int kMostKillDelayUs = 100000;
using WriteTimes = crashtest::SharedTimes<kMostWrites>;

// The n-th write of a trial: the writer and the checker derive the same one.
struct Write {
  enum class Kind { Int, Text, Delete, Clear } kind;
  std::string key;
  engine::store::Value value;
};

Write writeAt(uint64_t trialSeed, int n) {
  std::mt19937_64 random(trialSeed * 1000003u + static_cast<uint64_t>(n));
  const uint64_t roll = random() % 100;
  if (roll < 70) return {Write::Kind::Int, fmt::format("k{}", random() % 12), n};
  if (roll < 90) {
    return {Write::Kind::Text, fmt::format("s{}", random() % 4),
            std::string(1 + random() % 300, static_cast<char>('a' + n % 26))};
  }
  if (roll < 99) return {Write::Kind::Delete, fmt::format("k{}", random() % 12), 0};
  return {Write::Kind::Clear, {}, 0};
}

void replay(Contents& contents, const Write& w) {
  switch (w.kind) {
    case Write::Kind::Int:
    case Write::Kind::Text:
      contents[w.key] = w.value;
      return;
    case Write::Kind::Delete:
      contents.erase(w.key);
      return;
    case Write::Kind::Clear:
      contents.clear();
  }
}

void perform(PersistentStore& store, const Write& w) {
  switch (w.kind) {
    case Write::Kind::Int:
      return store.setInt(w.key, std::get<int>(w.value));
    case Write::Kind::Text:
      return store.setString(w.key, std::get<std::string>(w.value));
    case Write::Kind::Delete:
      return store.deleteKey(w.key);
    case Write::Kind::Clear:
      return store.clear();
  }
}

// The child: writes in bursts; after a burst it either only asks for a flush or waits until
// durable and, when no warning came, tells the parent how many writes are durable.
[[noreturn]] void runWriter(const std::string& path, uint64_t trialSeed, int acks,
                            WriteTimes& times) {
  bool warned = false;
  {
    PersistentStore store(path, [&warned](const std::string&) { warned = true; });
    std::mt19937_64 random(trialSeed);
    for (int n = 0; n < kMostWrites;) {
      for (int burst = 1 + int(random() % 40); burst > 0 && n < kMostWrites; --burst) {
        perform(store, writeAt(trialSeed, n));
        times.made(n++);
      }
      if (random() % 4 == 0) {
        store.flush();
        continue;
      }
      warned = false;
      store.waitUntilDurable();
      if (!warned && write(acks, &n, sizeof n) != sizeof n) _exit(3);
    }
  }
  _exit(0);
}

struct Trial {
  int acknowledged = 0;             // writes the writer saw durable
  std::optional<double> unsavedMs;  // how long before the kill the first lost write was made
  std::optional<int> found;         // the prefix the file holds; none when no prefix matches
  bool finished = false;            // the writer ended before the kill
  std::string broken;               // what was wrong with the file, empty when nothing
};

int lastAcknowledged(int acks) {
  int last = 0;
  for (int n = 0; read(acks, &n, sizeof n) == sizeof n;) last = n;
  return last;
}

// Starts a writer, kills it after a random delay; returns the writes it acknowledged, and when it
// was killed.
int writeAndKill(const std::string& path, uint64_t trialSeed, std::mt19937_64& random,
                 WriteTimes& times, int64_t& killedAt, bool& finished) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    runWriter(path, trialSeed, pipeEnds[1], times);
  }
  close(pipeEnds[1]);
  std::this_thread::sleep_for(std::chrono::microseconds(random() % kMostKillDelayUs));
  killedAt = crashtest::nowNanos();
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  finished = WIFEXITED(status);
  const int acknowledged = lastAcknowledged(pipeEnds[0]);
  close(pipeEnds[0]);
  return acknowledged;
}

std::string integrityOf(const std::string& path) {
  sqlite3* db = nullptr;
  std::string verdict = "cannot open";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    if (check != nullptr && sqlite3_step(check) == SQLITE_ROW) {
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    }
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  return verdict;
}

// Which prefix of the trial's writes, applied to what the file held before, gives `now`.
std::optional<int> prefixHeld(Contents before, const Contents& now, uint64_t trialSeed,
                              int atLeast) {
  for (int n = 0; n <= kMostWrites; ++n) {
    if (n >= atLeast && before == now) return n;
    if (n < kMostWrites) replay(before, writeAt(trialSeed, n));
  }
  return std::nullopt;
}

Trial runTrial(const std::string& path, uint64_t trialSeed, std::mt19937_64& random,
               Contents& known) {
  Trial trial;
  WriteTimes times;
  int64_t killedAt = 0;
  trial.acknowledged = writeAndKill(path, trialSeed, random, times, killedAt, trial.finished);
  std::vector<std::string> warnings;
  Contents now;
  {
    PersistentStore store(path, [&](const std::string& w) { warnings.push_back(w); });
    if (store.openResult().status != engine::StoreOpenResult::Status::Opened) {
      trial.broken = "the store did not open as healthy: " + store.openResult().reason;
    }
    now = contentsOf(store);
  }
  if (!warnings.empty() && trial.broken.empty()) trial.broken = "warned: " + warnings.front();
  if (const std::string verdict = integrityOf(path); verdict != "ok") {
    trial.broken = "integrity check: " + verdict;
  }
  trial.found = prefixHeld(known, now, trialSeed, trial.acknowledged);
  if (trial.found && *trial.found < times.count()) {
    trial.unsavedMs = double(killedAt - times.at(*trial.found)) / 1e6;
  }
  known = now;
  return trial;
}

struct Summary {
  int trials = 0, broken = 0, notAPrefix = 0, beforeAnyAck = 0, finished = 0;
  long acknowledged = 0, pastAck = 0;
  int mostPastAck = 0;
  std::vector<double> unsavedMs;

  void add(const Trial& t) {
    ++trials;
    broken += t.broken.empty() ? 0 : 1;
    notAPrefix += t.found ? 0 : 1;
    beforeAnyAck += t.acknowledged == 0 ? 1 : 0;
    acknowledged += t.acknowledged;
    finished += t.finished ? 1 : 0;
    if (t.unsavedMs) unsavedMs.push_back(*t.unsavedMs);
    if (t.found) {
      pastAck += *t.found - t.acknowledged;
      mostPastAck = std::max(mostPastAck, *t.found - t.acknowledged);
    }
  }
  [[nodiscard]] bool clean() const { return broken == 0 && notAPrefix == 0; }

  void print(double seconds, uint64_t seed) const {
    const double each = trials ? 1.0 / trials : 0.0;
    fmt::print(
        "store_crash: {} trials in {:.1f} s (seed {}): {} intact, {} broken, {} holding no prefix "
        "of the writes that keeps every acknowledged one.\n  Writers killed before any "
        "acknowledgement: {}, after finishing: {}; {:.0f} writes acknowledged per trial on "
        "average; the file held {:.1f} writes past the last acknowledgement on average, {} at "
        "most.\n",
        trials, seconds, seed, trials - broken, broken, notAPrefix, beforeAnyAck, finished,
        double(acknowledged) * each, double(pastAck) * each, mostPastAck);
    const crashtest::Spread unsaved = crashtest::spreadOf(unsavedMs);
    fmt::print(
        "  Unsaved window: in {} trials a write was lost; it had been made {:.1f} ms before the "
        "kill at the median, {:.1f} ms at p99, {:.1f} ms at most.\n",
        unsavedMs.size(), unsaved.median, unsaved.p99, unsaved.most);
  }
};

void report(int index, const Trial& trial) {
  if (!trial.broken.empty()) fmt::print("trial {}: {}\n", index, trial.broken);
  if (!trial.found) {
    fmt::print("trial {}: the file holds no prefix of the writes that keeps the first {}\n", index,
               trial.acknowledged);
  }
}

int argument(int argc, char** argv, const std::string& name, int fallback) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (argv[i] == name) return std::atoi(argv[i + 1]);
  }
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const int trials = argument(argc, argv, "--trials", 300);
  const auto seed = static_cast<uint64_t>(argument(argc, argv, "--seed", 1));
  for (int i = 1; i < argc; ++i) {
    const std::string mode = argv[i];
    if (mode == "--aimed" || mode == "--aimed-ungrouped") {
      return crashtest::runAimedTrials(trials, seed, mode == "--aimed");
    }
  }
  const fs::path dir =
      fs::temp_directory_path() / fmt::format("mechshift-store-crash-{}", getpid());
  fs::create_directories(dir);
  const std::string path = (dir / "progress.db").string();
  std::mt19937_64 random(seed);
  Contents known;
  Summary summary;
  const auto began = std::chrono::steady_clock::now();
  for (int i = 0; i < trials; ++i) {
    const Trial trial = runTrial(path, seed * 7919u + static_cast<uint64_t>(i), random, known);
    summary.add(trial);
    report(i, trial);
  }
  summary.print(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(),
                seed);
  if (summary.clean()) {
    fs::remove_all(dir);
  } else {
    fmt::print("the last file is kept in {}\n", dir.string());
  }
  return summary.clean() ? 0 : 1;
}
