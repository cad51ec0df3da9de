/*
 * Steps a small world frame by frame and checks how a path gathers its points and how a mover
 * travels along them. The fixture lays three corners in the XZ plane; `run` steps the world and
 * records the mover's index changes, which the travel tests compare with the corners. The path
 * tests read the list right after changing the children, with no step in between. The numbers rest
 * on frames of 1/60 s and a default speed of 10 units a second, so 1/6 unit a frame.
 */
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/world.h"
#include "platform/waypoints/waypoint.h"
#include "platform/waypoints/waypoint_mover.h"
#include "platform/waypoints/waypoint_path.h"
#include "tests/platform/platform_world.h"

namespace platform {
namespace {

using engine::SceneObject;
using engine::World;

// Game code may give points more to say.
class Checkpoint : public Waypoint {
  MECHSHIFT_TYPE(Checkpoint) { r.base<Waypoint>().field("bonus", &Checkpoint::bonus); }

 public:
  int bonus = 0;
};

// A triangle of 10 + 10 + 14.14 units, and a mover on its first point.
struct WaypointTest : testing::Test {
  // Members are built in this order and destroyed in reverse: the path needs both the world and
  // the corners, and the references below point into the world.
  World world;
  std::vector<glm::vec3> corners{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
  WaypointPath& path = makePath(world, "Path", corners);
  SceneObject& car = world.createObject("Car");
  WaypointMover& mover = car.add<WaypointMover>();

  void SetUp() override { mover.setPath(&path); }

  // The points the mover heads on from, each with where the car stood at that moment.
  std::vector<std::pair<int, glm::vec3>> run(int frames) {
    std::vector<std::pair<int, glm::vec3>> reached;
    for (int frame = 0; frame < frames; ++frame) {
      const int before = mover.currentIndex;
      world.step();
      // The index moves on when a point is reached, so the old value names that point. The first
      // entry is the start: the car already stands on point 0, and frame 1 goes on leaving it.
      if (mover.currentIndex != before) reached.emplace_back(before, car.position());
    }
    return reached;
  }
};

TEST_F(WaypointTest, PathListsTheChildrensPointsInOrderAndFindsTheNearest) {
  // The path's fourth child, but without a point, so the bonus child after it gets index 3, not 4.
  SceneObject& plain = world.createObject("Plain", &path.sceneObject());
  SceneObject& bonusPoint = world.createObject("Bonus", &path.sceneObject());
  bonusPoint.setPosition({0, 0, 10});
  Checkpoint& checkpoint = bonusPoint.add<Checkpoint>();
  const std::vector<Waypoint*> points = path.waypoints();
  ASSERT_EQ(points.size(), 4u);  // the child without a point is skipped
  EXPECT_EQ(points[3], &checkpoint);
  EXPECT_EQ(plain.find<Waypoint>(), nullptr);
  const struct {
    glm::vec3 from;
    int nearest;
  } cases[] = {{{-1, 0, -1}, 0}, {{9, 5, 1}, 1}, {{11, 0, 12}, 2}, {{1, 0, 9}, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(path.nearestIndex(c.from), c.nearest);
    EXPECT_EQ(path.nearest(c.from), points[c.nearest]);
  }
  WaypointPath& empty = makePath(world, "Empty", {});
  EXPECT_EQ(empty.nearestIndex({0, 0, 0}), -1);
  EXPECT_EQ(empty.nearest({0, 0, 0}), nullptr);
}

// The list is kept between reads: every change of the children or their points shows in it.
TEST_F(WaypointTest, PathFollowsPointsAddedRemovedAndMoved) {
  ASSERT_EQ(path.count(), 3);
  SceneObject& extra = world.createObject("Extra", &path.sceneObject());
  EXPECT_EQ(path.count(), 3);  // no point on it yet
  Waypoint& point = extra.add<Waypoint>();
  ASSERT_EQ(path.count(), 4);
  EXPECT_EQ(path.waypoints()[3], &point);
  world.destroy(*path.waypoints()[0]);
  EXPECT_EQ(path.count(), 3);
  extra.setParent(nullptr);
  EXPECT_EQ(path.count(), 2);
  SceneObject* second = path.sceneObject().child(1);
  world.destroy(*second);
  EXPECT_EQ(path.count(), 1);
}

// The legs take 60, 60 and 85 frames, as the car stops on each corner before going on. The ten
// arrivals are the start at frame 1 and nine more, the last at frame 616; the run ends at 625,
// before the next one at 676.
TEST_F(WaypointTest, LoopingMoverVisitsThePointsInTurnAndEndsEachLapAtTheStart) {
  // 34.14 units a lap at 10 units a second: 205 frames.
  const auto reached = run(3 * 205 + 10);
  ASSERT_EQ(reached.size(), 10u);
  for (size_t i = 0; i < reached.size(); ++i) {
    const auto& [index, where] = reached[i];
    EXPECT_EQ(index, static_cast<int>(i % 3)) << "arrival " << i;
    EXPECT_NEAR(glm::distance(where, corners[index]), 0.0f, 1e-4f) << "arrival " << i;
  }
}

TEST_F(WaypointTest, MovesAtItsSpeedFacingThePointAhead) {
  run(31);  // on the way from point 0 to point 1
  EXPECT_EQ(mover.currentIndex, 1);
  // 30 of the 31 frames travel, at 1/6 unit each.
  EXPECT_NEAR(car.position().x, 5.0f, 1e-3f);
  EXPECT_NEAR(glm::dot(car.forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-5f);
  run(60);  // past point 1 towards point 2
  EXPECT_EQ(mover.currentIndex, 2);
  EXPECT_NEAR(glm::dot(car.forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
}

TEST_F(WaypointTest, MoverWithoutLoopStaysAtTheLastPoint) {
  mover.loop = false;
  run(600);
  EXPECT_EQ(mover.currentIndex, 2);
  EXPECT_EQ(car.position(), corners[2]);
}

TEST_F(WaypointTest, StandsStillWhileDisabledOrWhileGameTimeStands) {
  run(20);
  const glm::vec3 stopped = car.position();
  mover.setEnabled(false);
  run(30);
  EXPECT_EQ(car.position(), stopped);
  mover.setEnabled(true);
  world.clock().setTimeScale(0.0f);
  run(30);
  EXPECT_EQ(car.position(), stopped);
  world.clock().setTimeScale(1.0f);
  run(1);
  // One frame's distance: the time spent halted is not made up for.
  EXPECT_NEAR(glm::distance(car.position(), stopped), 1.0f / 6.0f, 1e-4f);
}

TEST_F(WaypointTest, NewPathStartsAtItsPointNearestToTheMover) {
  run(31);  // at (5, 0, 0)
  // From (5, 0, 0) the distances are 45, about 3.2 and 25, so index 1 is the nearest.
  WaypointPath& other = makePath(world, "Other", {{50, 0, 0}, {6, 0, 3}, {-20, 0, 0}});
  mover.setPath(&other);
  EXPECT_EQ(mover.path.get(), &other);
  EXPECT_EQ(mover.currentIndex, 1);
  // 40 frames cover at most 6.7 units: enough for the 3.2 to point 1, not for the further 26 to
  // point 2.
  const auto reached = run(40);
  ASSERT_FALSE(reached.empty());
  EXPECT_EQ(reached.front().first, 1);
  EXPECT_EQ(mover.currentIndex, 2);
}

TEST_F(WaypointTest, OddStatesNeitherMoveNorFail) {
  mover.currentIndex = 7;  // past the end: starts over at point 0
  run(1);
  EXPECT_EQ(mover.currentIndex, 1);
  world.destroy(path.sceneObject());
  const glm::vec3 where = car.position();
  run(10);
  EXPECT_EQ(car.position(), where);
  mover.setPath(nullptr);
  EXPECT_EQ(mover.currentIndex, 0);
  run(1);
  EXPECT_EQ(car.position(), where);
}

}  // namespace
}  // namespace platform
