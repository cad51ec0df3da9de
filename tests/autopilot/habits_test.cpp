// Offers are taken by the habit the profile keeps for them.
#include <gtest/gtest.h>

#include "autopilot/autopilot.h"
#include "engine/core/world.h"
#include "engine/widgets/button.h"

namespace {

// The second build's second life, alone on the screen: the win screen's habit has no say.
TEST(Habits, TheVideoAfterALossFollowsItsOwnChance) {
  const struct {
    double watchVideos;
    double watchAfterLoss;
    const char* tapped;
  } cases[] = {{0.0, 1.0, "WatchButton"}, {1.0, 0.0, "NoThanksButton"}};
  for (const auto& c : cases) {
    engine::World world{engine::WorldConfig{}};
    engine::SceneObject& panel = world.createObject("WatchVideoPanel");
    world.createObject("WatchButton", &panel).add<engine::Button>();
    world.createObject("NoThanksButton", &panel).add<engine::Button>();
    autopilot::Profile profile;
    profile.watchVideos = c.watchVideos;
    profile.watchAfterLoss = c.watchAfterLoss;
    autopilot::Autopilot pilot(world, profile, 1);
    std::string tapped;
    for (int frame = 0; frame < 120 && tapped.empty(); ++frame) {
      for (const autopilot::Action& a : pilot.decide()) {
        if (a.kind == autopilot::Action::Kind::Tap && a.control) tapped = a.control->name();
      }
      world.step();
    }
    EXPECT_EQ(tapped, c.tapped) << "watchAfterLoss " << c.watchAfterLoss;
  }
}

}  // namespace
