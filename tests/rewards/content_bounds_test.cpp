#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/content_error.h"
#include "engine/scene/scene_manager.h"
#include "tests/rewards/game_world.h"

namespace rewards {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A price or a reward below 0 pays the player for buying; a streak of a hundred million days
// builds a cell for each. Content is refused before anything is built.
TEST(ContentBounds, PricesRewardsAndStreaksOutOfRangeAreContentErrors) {
  const struct {
    const char* component;
    const char* place;
  } cases[] = {
      {R"({"type": "DailyRewardds", "maxStreakCount": 100000000})",
       "/objects/0/components/0/maxStreakCount: expected a number from 1 to 1000, got 100000000"},
      {R"({"type": "DailyRewardds", "maxStreakCount": 0})", "/maxStreakCount: expected a number"},
      {R"({"type": "DailyRewardds", "rewardds": [{"value": 100}, {"value": -2147483648}]})",
       "/objects/0/components/0/rewardds/1/value: expected a number from 0 to 2147483647, got "
       "-2147483648"},
  };
  const fs::path dir = fs::temp_directory_path() / ("content_bounds_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string file = (dir / "scene.json").string();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.component);
    std::ofstream(file) << R"({"objects": [{"name": "A", "components": [)" << c.component << "]}]}";
    engine::World world(gametest::gameConfig());
    try {
      world.scenes().loadFile(file);
      ADD_FAILURE() << "the scene was built";
    } catch (const engine::ContentError& e) {
      EXPECT_THAT(e.what(), HasSubstr(file + ": "));
      EXPECT_THAT(e.what(), HasSubstr(c.place));
    }
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rewards
