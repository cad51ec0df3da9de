// A stint in the open world counts only the time under the player's control, and leaves by
// the pause panel only while in play: on an end screen the pause is refused, and the menus
// lead home instead.
#include <gtest/gtest.h>

#include "autopilot/open_world.h"
#include "autopilot/sight.h"
#include "engine/core/world.h"
#include "engine/widgets/button.h"

namespace {

using Stage = autopilot::OpenWorld::Stage;

TEST(OpenWorld, CountsPlayAndPausesToLeaveOnlyInPlay) {
  engine::World world{engine::WorldConfig{}};
  engine::SceneObject& load = world.createObject("TapToLoad");
  engine::SceneObject& pause =
      world.createObject("PauseButton", &world.createObject("GeneralCanvas"));
  pause.add<engine::Button>();
  autopilot::OpenWorld stint;
  stint.plan(0.5);
  stint.tapped(load);
  const auto frames = [&](int count, bool inPlay) {
    for (int n = 0; n < count; ++n) {
      world.step();
      stint.see(autopilot::Sight(world), inPlay);
    }
  };
  frames(60, false);  // the objective, say
  EXPECT_EQ(stint.played(), 0.0);
  ASSERT_EQ(stint.stage(), Stage::Playing);
  frames(60, true);
  ASSERT_EQ(stint.stage(), Stage::Leaving);
  EXPECT_EQ(stint.choose(autopilot::Sight(world)), &pause);
  frames(1, false);
  EXPECT_EQ(stint.choose(autopilot::Sight(world)), nullptr);
}

}  // namespace
