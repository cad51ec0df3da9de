// Parameters reach the game's content and the population, and bad ones are refused with
// where they were written.
#include <gtest/gtest.h>

#include "simulate/grid.h"
#include "simulate/table.h"
#include "tests/simulate/sim_fixture.h"

namespace simulate {
namespace {

namespace fs = std::filesystem;

// Sums a column over the rows whose other column has a value.
int64_t sumWhere(const Table& t, const char* column, const char* key, int64_t value) {
  int64_t total = 0;
  for (const auto& row : t.rows) {
    // Both columns are found by heading in each row, so the sum holds whatever order the file
    // lists them in.
    if (row[t.column(key)] == value) total += row[t.column(column)];
  }
  return total;
}

// An empty table sums to 0, which is why the grid test below asserts that there are wins before it
// compares differences.
int64_t sum(const Table& t, const char* column) {
  int64_t total = 0;
  for (const auto& row : t.rows) total += row[t.column(column)];
  return total;
}

// With purchases off, a grid point's players play as the base's do, so a higher level-1
// reward pays exactly the raise for each win of level 1, twice where a video doubled it.
TEST(SimulateGrid, AHigherLevelRewardRaisesCoinsByTheRaiseForEachWin) {
  const ScratchFolder scratch;
  const fs::path grid = fs::path(scratch.path()) / "grid.json";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the run reads it.
  std::ofstream(grid) << R"({"points": [{"name": "base", "set": {}},
                                        {"name": "rich", "set": {"level.1.reward": 1125}}]})";
  Request r = smallRequest((fs::path(scratch.path()) / "out").string(), 6, 3);
  r.grid = grid.string();
  // Mean and spread are both 0, so nobody buys. Otherwise the richer players could spend their
  // extra coins and play differently, and the difference in coins would no longer be the raise
  // alone.
  r.sets = {"population.buy.mean=0", "population.buy.spread=0"};
  r.jobs = 2;
  std::ostringstream said;
  simulatePopulation(r, said);
  // Each point writes its tables to a folder of its own name under the output folder.
  auto tables = [&](const char* point) {
    const fs::path dir = fs::path(r.out) / point;
    return std::pair{readCsv((dir / "days.csv").string()),
                     readCsv((dir / "attempts.csv").string())};
  };
  const auto [baseDays, baseAttempts] = tables("base");
  const auto [richDays, richAttempts] = tables("rich");
  // Equal attempt counts are the precondition for comparing totals: if play had diverged, the sums
  // below would mean nothing.
  ASSERT_EQ(baseAttempts.rows.size(), richAttempts.rows.size());
  Table level1Wins = baseAttempts;
  // Lost attempts at level 1 go as well as the other levels, so the rows left are exactly the
  // wins.
  std::erase_if(level1Wins.rows, [&](const auto& row) {
    return row[level1Wins.column("level")] != 1 || row[level1Wins.column("won")] != 1;
  });
  const int64_t wins = static_cast<int64_t>(level1Wins.rows.size());
  const int64_t doubled = sum(level1Wins, "doubled");
  // With no wins both expected differences would be 0, and the test would pass without showing
  // anything.
  ASSERT_GT(wins, 0);
  // The grid sets 1125, so the raise is 1125 - 125 = 1000.
  constexpr int64_t kRaise = 1000;  // level 1 pays 125 in the shipped table
  // With 4 wins of which 1 was doubled, coins_level must differ by 4000 and coins_video by 1000.
  EXPECT_EQ(sum(richDays, "coins_level") - sum(baseDays, "coins_level"), kRaise * wins);
  EXPECT_EQ(sum(richDays, "coins_video") - sum(baseDays, "coins_video"), kRaise * doubled);
  // The grid sets only level 1, so what level 2 paid must stay equal.
  EXPECT_EQ(sumWhere(richAttempts, "reward", "level", 2),
            sumWhere(baseAttempts, "reward", "level", 2));
  EXPECT_NE(fileText(fs::path(r.out) / "comparison.csv").find("rich,"), std::string::npos);
}

TEST(SimulateParameters, BadOnesAreRefusedSayingWhere) {
  // Each text is a fragment of the expected message, so the wording around it may change freely.
  const struct {
    std::vector<std::string> sets;
    const char* says;
  } cases[] = {
      {{"level.1.reward"}, "--set level.1.reward: \"level.1.reward\" is no KEY=NUMBER"},
      {{"level.1.reward=lots"}, "is no KEY=NUMBER"},
      {{"level.1.reward=nan"}, "is no KEY=NUMBER"},
      {{"level.99.reward=5"}, "level.99.reward is not in assets/gameplay.json"},
      {{"level.0.reward=5"}, "level.N.reward counts from 1"},
      {{"level.x.reward=5"}, "names no parameter"},
      {{"price=5"}, "names no parameter"},
      {{"population.luck.mean=1"}, "names no habit"},
      {{"population.skill.spread=-1"}, "negative spread"},
      {{"ads.fourth.banner.fill=0.5"}, "names no parameter"},
      {{"ads.first.banner.fill=2"}, "must lie in [0, 1]"},
  };
  const ScratchFolder scratch;
  for (const auto& c : cases) {
    // A new request for each case keeps one case's sets from reaching the next.
    Request r = smallRequest(scratch.path() + "/out", 1, 1);
    r.sets = c.sets;
    std::ostringstream said;
    try {
      simulatePopulation(r, said);
      // Reached only when nothing was thrown. It records the failure and lets the remaining cases
      // run, while an exception of another type would leave the loop and fail the whole test.
      ADD_FAILURE() << c.says;
    } catch (const SimError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

// The file is handed straight to readGrid, so these refusals need no simulation at all.
TEST(SimulateParameters, GridFilesAreCheckedBeforeAnythingRuns) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {R"({"points": []})", "/points must be a list of points"},
      {R"({"points": [{"name": "../up", "set": {}}]})", "is no folder name"},
      {R"({"points": [{"name": "a", "set": {}}, {"name": "a", "set": {}}]})", "repeats a name"},
      {R"({"points": [{"name": "a", "set": {"level.1.reward": "x"}}]})",
       "/points/0/set/level.1.reward must be a number"},
      {R"({"vary": {"level.1.reward": []}})", "/vary/level.1.reward must be a list of numbers"},
      {R"({"points": [], "vary": {}})", "needs either"},
      {R"({"points": [)", "parse error"},
  };
  const ScratchFolder scratch;
  const std::string file = scratch.path() + "/grid.json";
  for (const auto& c : cases) {
    // One file is rewritten for each case, and truncation leaves nothing of a longer earlier text
    // behind it.
    std::ofstream(file, std::ios::trunc) << c.text;
    try {
      (void)readGrid(JsonFile::read(file));
      ADD_FAILURE() << c.says;
    } catch (const SimError& e) {
      // The message must name the file as well as the place inside it, even where the text is not
      // valid JSON.
      EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

TEST(SimulateParameters, VaryMakesEveryCombinationNamedByItsValues) {
  const ScratchFolder scratch;
  const std::string file = scratch.path() + "/grid.json";
  std::ofstream(file)
      << R"({"vary": {"level.1.reward": [100, 200], "population.buy.mean": [0.5]}})";
  const Grid grid = readGrid(JsonFile::read(file));
  // Two rewards times one mean make two points.
  ASSERT_EQ(grid.points.size(), 2u);
  // The name joins each key to its value with a dash and the pairs with an underscore. Values keep
  // their listed order, so the second point has 200.
  EXPECT_EQ(grid.points[1].name, "level.1.reward-200_population.buy.mean-0.5");
  // A key with a single value is still carried by each point.
  EXPECT_EQ(grid.points[1].parameters.size(), 2u);
}

}  // namespace
}  // namespace simulate
