// A look sees what a person would: the first shown object of a name in the world's order,
// nothing under a hidden panel, and the tagged objects and pickups that are shown, in order.
#include <gtest/gtest.h>

#include "autopilot/sight.h"
#include "engine/core/world.h"

namespace {

TEST(Sight, SeesOnlyWhatIsShownInTheWorldsOrder) {
  engine::World world{engine::WorldConfig{}};
  engine::SceneObject& hidden = world.createObject("Panel");
  engine::SceneObject& hiddenLabel = world.createObject("Label", &hidden);
  hiddenLabel.setTag("Enemy");
  engine::SceneObject& shownPanel = world.createObject("Panel");
  engine::SceneObject& first = world.createObject("Enemy", &shownPanel);
  first.setTag("Enemy");
  engine::SceneObject& label = world.createObject("Label", &shownPanel);
  engine::SceneObject& second = world.createObject("HealthPickup2");
  second.setTag("Enemy");
  engine::SceneObject& pickup = world.createObject("HealthPickup1", &shownPanel);
  hidden.setActive(false);

  const autopilot::Sight sight(world);
  EXPECT_EQ(sight.shown("Panel"), &shownPanel);
  EXPECT_EQ(sight.shown("Label"), &label);
  EXPECT_EQ(sight.shown("Missing"), nullptr);
  const auto enemies = sight.tagged("Enemy");
  EXPECT_EQ(std::vector(enemies.begin(), enemies.end()),
            (std::vector<engine::SceneObject*>{&first, &second}));
  EXPECT_TRUE(sight.tagged("Player").empty());
  EXPECT_EQ(sight.pickups(), (std::vector<engine::SceneObject*>{&pickup, &second}));
}

}  // namespace
