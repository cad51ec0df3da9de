/*
 * Forks a child that repeats an act of several writes on one store file, kills it shortly after a
 * chosen act began, then opens the file again and checks that its keys agree with each other. The
 * child sends the number of each act through a pipe, which lets the parent aim the kill. The file
 * stays between trials, so its acts add up from one child to the next, and it is thrown away after
 * a split. A helper sums up samples as median, 99th percentile and maximum.
 */
#include "tests/crash/aimed_acts.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "engine/store/store.h"

namespace crashtest {
namespace {

namespace fs = std::filesystem;
using engine::PersistentStore;

constexpr int kActsPerWriter = 200;
constexpr int kMostTargetAct = 40;
constexpr int kMostKillDelayUs = 2000;
constexpr int kEntryKeys = 8;

// The n-th act of the whole run pays this much.
int payOf(int act) {
  // Runs from 1 to 97 and differs between neighbouring acts (act 96 pays 97, act 97 pays 1), so a
  // pay left over from the act before shows.
  return act % 97 + 1;
}

std::string entryKey(int act) {
  return fmt::format("entry-{}", act % kEntryKeys);
}

void act(PersistentStore& store, bool grouped) {
  std::optional<PersistentStore::WriteGroup> group;
  if (grouped) group.emplace(store);
  // Counted from the file, not from the child's own loop, so the acts go on across trials.
  const int n = store.getInt("Acts") + 1;
  store.setInt("Earning", payOf(n));
  store.flush();  // as the daily claim asks for one between its grants
  store.setInt("TotalEarning", store.getInt("TotalEarning") + payOf(n));
  store.setInt(entryKey(n), n);
  store.setInt("Acts", n);
}

// Tells the parent when each act begins; between acts, writes of its own and short pauses.
[[noreturn]] void runActor(const std::string& path, uint64_t trialSeed, bool grouped, int began) {
  {
    PersistentStore store(path, nullptr);
    std::mt19937_64 random(trialSeed);
    for (int k = 1; k <= kActsPerWriter; ++k) {
      if (write(began, &k, sizeof k) != sizeof k) _exit(3);
      act(store, grouped);
      store.setInt("noise", int(random() % 1000));
      if (random() % 8 == 0) store.flush();
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 300));
    }
  }
  // Skips the exit handlers and output buffers copied from the parent. The inner scope has
  // destroyed the store by now, since _exit runs no destructors.
  _exit(0);
}

// Starts an actor and kills it a moment after the target act began.
void actAndKill(const std::string& path, uint64_t trialSeed, bool grouped,
                std::mt19937_64& random) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    runActor(path, trialSeed, grouped, pipeEnds[1]);
  }
  // With this end left open, the read below would never see the pipe end if the child died early.
  close(pipeEnds[1]);
  const int target = 1 + int(random() % kMostTargetAct);
  int began = 0;
  while (began < target && read(pipeEnds[0], &began, sizeof began) == sizeof began) {
  }
  std::this_thread::sleep_for(std::chrono::microseconds(random() % kMostKillDelayUs));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(pipeEnds[0]);
}

// What is wrong with the acts the file holds; empty when they are whole.
std::string splitIn(const std::string& path) {
  std::string wrong;
  PersistentStore store(path, [&](const std::string& w) { wrong += "warned: " + w + "; "; });
  const int acts = store.getInt("Acts");
  long total = 0;
  // Three acts must add up to 2 + 3 + 4 = 9.
  for (int n = 1; n <= acts; ++n) total += payOf(n);
  if (store.getInt("TotalEarning") != total) {
    wrong += fmt::format("{} acts but a balance of {}, not {}; ", acts,
                         store.getInt("TotalEarning"), total);
  }
  if (acts > 0 && store.getInt("Earning") != payOf(acts)) wrong += "the last pay is not saved; ";
  // After act 10, entry-2 must hold 10; a 2 there is left from act 2.
  if (acts > 0 && store.getInt(entryKey(acts)) != acts) wrong += "the last entry is not saved; ";
  return wrong;
}

}  // namespace

Spread spreadOf(std::vector<double> samples) {
  if (samples.empty()) return {};
  std::sort(samples.begin(), samples.end());
  const auto at = [&](double fraction) {
    // Rounds the place down: of 100 samples the median is index 49 and p99 is index 98.
    return samples[static_cast<size_t>(fraction * double(samples.size() - 1))];
  };
  return {at(0.5), at(0.99), samples.back()};
}

int runAimedTrials(int trials, uint64_t seed, bool grouped) {
  const fs::path dir = fs::temp_directory_path() / fmt::format("mechshift-store-acts-{}", getpid());
  fs::create_directories(dir);
  const std::string path = (dir / "progress.db").string();
  std::mt19937_64 random(seed);
  int splits = 0;
  for (int i = 0; i < trials; ++i) {
    actAndKill(path, seed * 7919u + uint64_t(i), grouped, random);
    const std::string wrong = splitIn(path);
    if (wrong.empty()) continue;
    ++splits;
    fmt::print("trial {}: {}\n", i, wrong);
    fs::remove_all(dir);  // the next trial starts whole again
    fs::create_directories(dir);
  }
  fmt::print(
      "store_crash {}: {} kills aimed 0-{} ms after an act began, {} found it split (seed "
      "{}).\n",
      grouped ? "--aimed" : "--aimed-ungrouped", trials, kMostKillDelayUs / 1000, splits, seed);
  fs::remove_all(dir);
  return splits == 0 ? 0 : 1;
}

}  // namespace crashtest
