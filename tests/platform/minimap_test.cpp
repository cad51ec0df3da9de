/*
 * Steps a world with a player and a Minimap and compares the map values with the target's
 * transform. Each step should copy the target's x and z into mapPosition and its heading into
 * mapHeading. Without a living target, the last values stay.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "platform/minimap/minimap.h"

namespace platform {
namespace {

using engine::SceneObject;
using engine::World;

struct MinimapTest : testing::Test {
  World world;
  SceneObject& player = world.createObject("Player");
  Minimap& minimap = world.createObject("Minimap").add<Minimap>();
};

TEST_F(MinimapTest, FollowsTheTargetsGroundPositionAndHeading) {
  const struct {
    glm::vec3 position;
    glm::vec3 euler;  // pitch, yaw, roll
    glm::vec2 map;
    float heading;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {0, 0}, 0.0f},
      {{3, 7, -4}, {0, 90, 0}, {3, -4}, 90.0f},
      {{-10, 0, 25}, {0, -45, 0}, {-10, 25}, 315.0f},
      {{1, -2, 3}, {20, 180, 10}, {1, 3}, 180.0f},  // tilted: only the heading counts
  };
  minimap.setTarget(&player);
  for (const auto& c : cases) {
    player.setPositionAndRotation(c.position, engine::quatFromEuler(c.euler));
    // The values are read only after a step, since that is when the minimap takes them from the
    // target.
    world.step();
    EXPECT_NEAR(minimap.mapPosition.x, c.map.x, 1e-4f);
    // The map's y is the world's z: (3, 7, -4) becomes (3, -4) and the height 7 is dropped.
    EXPECT_NEAR(minimap.mapPosition.y, c.map.y, 1e-4f);
    // Headings run from 0 up to 360, so a yaw of -45 is expected as 315.
    EXPECT_NEAR(minimap.mapHeading, c.heading, 1e-3f);
  }
}

TEST_F(MinimapTest, KeepsTheLastValuesWithoutATargetAndSwitchesToANewOne) {
  world.step();
  EXPECT_EQ(minimap.mapPosition, glm::vec2(0));
  minimap.setTarget(&player);
  player.setPosition({4, 0, 9});
  world.step();
  world.destroy(player);
  world.step();
  EXPECT_EQ(minimap.mapPosition, glm::vec2(4, 9));
  SceneObject& dragon = world.createObject("Dragon");
  dragon.setPositionAndRotation({-1, 30, 2}, engine::quatFromEuler({0, 270, 0}));
  minimap.setTarget(&dragon);
  world.step();
  EXPECT_EQ(minimap.mapPosition, glm::vec2(-1, 2));
  EXPECT_NEAR(minimap.mapHeading, 270.0f, 1e-3f);
}

}  // namespace
}  // namespace platform
