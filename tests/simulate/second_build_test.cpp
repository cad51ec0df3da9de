// The second build is simulated along its own road: its menus in their order, its robot
// shop, its levels advanced by Next, and the second life a lost mission offers for a video.
#include <gtest/gtest.h>

#include "simulate/road.h"
#include "simulate/table.h"
#include "tests/simulate/sim_fixture.h"

namespace simulate {
namespace {

namespace fs = std::filesystem;

// The shipped content, but with a level model that wins every mission with the same chance
// (logit `winBias`, whatever the skill), so a test does not depend on how the shipped one was
// fitted.
std::string contentWinning(const ScratchFolder& scratch, double winBias) {
  const fs::path content = fs::path(scratch.path()) / "content";
  fs::copy(Request().contentDir, content, fs::copy_options::recursive);
  const fs::path file = content / "simulate" / "model_second.json";
  nlohmann::json model = JsonFile::read(file.string()).doc();
  for (nlohmann::json& level : model["levels"]) {
    level["winBias"] = winBias;
    level["winSlope"] = 0;
  }
  std::ofstream(file) << model.dump();
  return content.string();
}

// A robot made free is bought: the shop's balance is never paid into, so at any price above
// 0 none ever is.
TEST(SimulateSecondBuild, PlaysItsLevelsOnTakesSecondLivesAndBuysAFreeRobot) {
  const ScratchFolder scratch;
  Request r = smallRequest((fs::path(scratch.path()) / "out").string(), 6, 4);
  r.build = "second";
  r.contentDir = contentWinning(scratch, 0);  // half the missions lost
  r.sets = {"population.watchVideo.mean=1", "population.watchVideo.spread=0",
            "population.buy.mean=1", "population.buy.spread=0", "character.1.price=0"};
  std::ostringstream said;
  simulatePopulation(r, said);
  const Table attempts = readCsv((fs::path(r.out) / "attempts.csv").string());
  int wins = 0, revived = 0, highest = 0;
  for (const auto& row : attempts.rows) {
    wins += static_cast<int>(row[attempts.column("won")]);
    EXPECT_EQ(row[attempts.column("health_left_pct")], -1);  // the road reads no health
    highest = std::max(highest, static_cast<int>(row[attempts.column("level")]));
    if (row[attempts.column("second_life")] == 0) continue;
    ++revived;
    // The second life plays on from the score the lost one reached.
    EXPECT_GT(row[attempts.column("points")], 0);
  }
  EXPECT_GT(wins, 0);
  EXPECT_GT(revived, 0);
  EXPECT_GT(highest, 2);
  const Table days = readCsv((fs::path(r.out) / "days.csv").string());
  int64_t robots = 0;
  for (const auto& row : days.rows) robots = std::max(robots, row[days.column("characters")]);
  EXPECT_EQ(robots, 2);
}

// After the last level Next goes home and the level screen offers the last again: the
// level reached is the last, not one beyond it.
TEST(SimulateSecondBuild, AfterTheLastLevelItIsReplayedAndNoneBeyondIsReached) {
  const ScratchFolder scratch;
  Request r = smallRequest((fs::path(scratch.path()) / "out").string(), 1, 1);
  r.build = "second";
  r.contentDir = contentWinning(scratch, 30);  // every mission won
  r.sets = {"population.skill.low=1",
            "population.sessionsPerDay.mean=1",
            "population.sessionsPerDay.spread=0",
            "population.levelsPerSession.mean=17",
            "population.levelsPerSession.spread=0",
            "population.levelsPerSession.high=17"};
  std::ostringstream said;
  simulatePopulation(r, said);
  const Table attempts = readCsv((fs::path(r.out) / "attempts.csv").string());
  ASSERT_EQ(attempts.rows.size(), 17u);
  for (size_t i = 0; i < attempts.rows.size(); ++i) {
    EXPECT_EQ(attempts.rows[i][attempts.column("level")], std::min<int64_t>(i + 1, 15));
  }
  const Table days = readCsv((fs::path(r.out) / "days.csv").string());
  EXPECT_EQ(days.rows.at(0)[days.column("level")], 15);
}

TEST(SimulateSecondBuild, RoadFilesAreCheckedSayingWhere) {
  const std::string shipped = Request().contentDir + "/simulate/road_second.json";
  const nlohmann::json road = JsonFile::read(shipped).doc();
  const struct {
    const char* pointer;
    nlohmann::json value;
    const char* says;
  } cases[] = {
      {"/menu/1", "dance", "/menu/1 is no step of the menu"},
      {"/menu", {"daily", "play"}, "/menu never reaches the levels"},
      {"/ledger/causes/purchase", "gold", "/ledger/causes/purchase names no coin column"},
      {"/level/goal", 0, "/level/goal must be at least 1"},
      {"/level/goal/levelOne", -1, "/level/goal/levelOne must be 0 or more"},
  };
  for (const auto& c : cases) {
    nlohmann::json changed = road;
    changed[nlohmann::json::json_pointer(c.pointer)] = c.value;
    try {
      (void)readRoad(JsonFile("road.json", changed));
      ADD_FAILURE() << c.says;
    } catch (const SimError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("road.json: ") + c.says), std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
}  // namespace simulate
