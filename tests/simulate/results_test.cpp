// One seed gives the same results whatever the number of jobs, and shards merged give what
// one machine does: byte for byte, every file.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/simulate/sim_fixture.h"

namespace simulate {
namespace {

namespace fs = std::filesystem;

TEST(SimulateResults, SameFilesForAnyJobsAndForMergedShards) {
  const ScratchFolder scratch;
  const fs::path root = scratch.path();
  std::ostringstream said;
  Request one = smallRequest((root / "one").string(), 5, 2);
  simulatePopulation(one, said);
  Request many = one;
  many.out = (root / "many").string();
  many.jobs = 4;
  simulatePopulation(many, said);
  std::vector<std::string> shards;
  for (int i = 0; i < 3; ++i) {
    Request shard = one;
    shard.shard = {i, 3};
    shard.jobs = 2;
    shard.out = (root / ("shard" + std::to_string(i))).string();
    simulatePopulation(shard, said);
    shards.push_back(shard.out);
  }
  std::swap(shards[0], shards[2]);  // the order they are given in does not matter
  mergeShards(shards, (root / "merged").string());

  const auto expected = folderFiles(root / "one");
  EXPECT_TRUE(expected.count("days.csv") && expected.count("summary.json") &&
              expected.count("index.html"));
  EXPECT_EQ(folderFiles(root / "many"), expected);
  EXPECT_EQ(folderFiles(root / "merged"), expected);
  EXPECT_NE(folderFiles(root / "shard1").at("days.csv"), expected.at("days.csv"));
}

// At model fidelity the gameplay scene's motion is held and its waits take long frames;
// stepping it frame by frame as the game would must give the same files.
TEST(SimulateResults, HeldMotionGivesTheResultsOfEveryFrame) {
  const ScratchFolder scratch;
  const fs::path root = scratch.path();
  std::ostringstream said;
  Request held = smallRequest((root / "held").string(), 4, 3);
  simulatePopulation(held, said);
  Request everyFrame = held;
  everyFrame.out = (root / "every").string();
  everyFrame.everyFrame = true;
  simulatePopulation(everyFrame, said);
  EXPECT_EQ(folderFiles(root / "every"), folderFiles(root / "held"));
}

TEST(SimulateResults, MergeRefusesShardsThatAreNotOneRunsAll) {
  const ScratchFolder scratch;
  const fs::path root = scratch.path();
  std::ostringstream said;
  auto shardOf = [&](int index, uint64_t seed, const std::string& name) {
    Request r = smallRequest((root / name).string(), 4, 1);
    r.seed = seed;
    r.shard = {index, 2};
    simulatePopulation(r, said);
    return r.out;
  };
  const std::string a = shardOf(0, 7, "a"), b = shardOf(1, 7, "b"), other = shardOf(1, 8, "c");
  const struct {
    std::vector<std::string> dirs;
    const char* says;
  } cases[] = {
      {{a}, "1 of 2 shards"},
      {{a, a}, "shard 0 again"},
      {{a, other}, "a shard of another run"},
      {{a, (root / "none").string()}, "cannot be read"},
  };
  for (const auto& c : cases) {
    try {
      mergeShards(c.dirs, (root / "out").string());
      ADD_FAILURE() << c.says;
    } catch (const SimError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  EXPECT_NO_THROW(mergeShards({b, a}, (root / "out").string()));
}

}  // namespace
}  // namespace simulate
