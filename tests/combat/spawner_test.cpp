/*
 * Follows the flyer spawner from its first attempt to the reuse of a freed point. The fixture
 * builds paths whose first points serve as spawn points, and the tests run the clock and compare
 * three records: the spawner's count, the state of each point and the list of spawned flyers. A
 * spawn takes a free point and raises the count; a kill goes through the enemy's death handling
 * back to the spawner, which undoes both. The remaining tests give the spawner bad indices,
 * destroyed points and a rival instance.
 */
#include <gtest/gtest.h>

#include "combat/enemy_wrapper.h"
#include "combat/flying_spawner.h"
#include "combat/spawn_information.h"
#include "combat/spawn_point.h"
#include "platform/waypoints/waypoint_mover.h"
#include "platform/waypoints/waypoint_path.h"
#include "tests/combat/combat_world.h"

namespace combat {
namespace {

using engine::SceneObject;

// A spawner with `points` spawn points, each the first point of a path of its own.
struct SpawnerTest : testing::Test {
  engine::World world{combatContent()};
  gameplay::GameManager& game = addGame(world);
  FlyingSpawnner& spawner = world.createObject("Spawner").add<FlyingSpawnner>();

  // Not the test framework's SetUp, despite the similar name: tests call it themselves with the
  // numbers they need.
  void setUp(int points, int max) {
    spawner.max = max;
    spawner.dragon = &world.assets().getTemplate("Flyer");
    for (int i = 0; i < points; ++i) {
      SceneObject& path = world.createObject("Path" + std::to_string(i));
      path.add<platform::WaypointPath>();
      for (int p = 0; p < 2; ++p) {
        SceneObject& point = world.createObject("P" + std::to_string(p), &path);
        // Paths stand 10 units apart along x at height 20, and the second point of each lies 10
        // units further along z.
        point.setPosition({i * 10.0f, 20.0f, p * 10.0f});
        if (p == 0) {
          spawner.spawnPoints.emplace_back(&point.add<SpawnPoint>());
        } else {
          point.add<platform::Waypoint>();
        }
      }
    }
  }
  int occupied() const {
    int count = 0;
    for (const auto& point : spawner.spawnPoints) {
      // A destroyed point leaves an empty reference in the list, which has to be tested before its
      // state is read.
      count += point && point->currentState == WaypointData::occupied;
    }
    return count;
  }
  // Valid while the flyer exists; the entry of a removed one stays in the list but refers to
  // nothing.
  EnemyWrapper& flyer(size_t i) { return *spawner.enemiesSpawnned.at(i)->find<EnemyWrapper>(); }
};

TEST_F(SpawnerTest, NothingSpawnsBeforeTheObjectiveIsAcknowledged) {
  setUp(5, 3);
  game.startSpawning = false;
  // Attempts at 1, 3, 5, 7 and 9 s would fall in this time, so a count of 0 shows that the flag
  // holds them back.
  runFor(world, 10);
  EXPECT_EQ(spawner.current, 0);
  EXPECT_TRUE(spawner.enemiesSpawnned.empty());
}

TEST_F(SpawnerTest, AttemptsComeAfterOneSecondThenEveryTwoUpToMax) {
  setUp(5, 3);
  runFor(world, 0.9);
  EXPECT_EQ(spawner.current, 0);
  runFor(world, 0.2);
  EXPECT_EQ(spawner.current, 1);
  // About ten more attempts follow and five points exist, so it is max that stops the count at 3.
  runFor(world, 20);
  EXPECT_EQ(spawner.current, 3);
  EXPECT_EQ(occupied(), 3);
  EXPECT_EQ(spawner.enemiesSpawnned.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const SceneObject& enemy = *spawner.enemiesSpawnned[i];
    // The index stored on the flyer leads back to its point, and that point's parent is the path
    // it must be flying.
    const int index = enemy.find<SpawnInformation>()->wayPointIndex;
    const SpawnPoint& point = *spawner.spawnPoints[index];
    EXPECT_EQ(point.currentState, WaypointData::occupied);
    EXPECT_EQ(enemy.find<platform::WaypointMover>()->path.get(),
              point.sceneObject().parent()->find<platform::WaypointPath>());
  }
}

TEST_F(SpawnerTest, OnePointHoldsOneFlyerAtATime) {
  setUp(1, 2);
  // max would allow a second flyer, but the one point is still occupied at each later attempt.
  runFor(world, 10);
  EXPECT_EQ(spawner.current, 1);
}

TEST_F(SpawnerTest, AKillFreesThePointAndTheSlotAtOnce) {
  setUp(1, 1);
  runFor(world, 1.1);
  ASSERT_EQ(spawner.current, 1);
  const engine::Ref<SceneObject> first(spawner.enemiesSpawnned[0]);
  flyer(0).Damage(100);
  // Checked without running a frame, so the death reaches the spawner within the Damage call.
  EXPECT_EQ(spawner.current, 0);
  EXPECT_EQ(spawner.spawnPoints[0]->currentState, WaypointData::free);
  EXPECT_TRUE(first);  // it is removed 0.25 s later
  EXPECT_EQ(game.currentPoints, 10);
  // Brings the time to 3.1 s, just past the attempt at 3 s, which finds the point free again.
  runFor(world, 2.0);
  EXPECT_FALSE(first);
  EXPECT_EQ(spawner.current, 1);
  EXPECT_EQ(spawner.enemiesSpawnned.size(), 2u);  // entries are kept, the dead read absent
}

TEST_F(SpawnerTest, APlacedDroneFreesNoPointOfTheSpawner) {
  setUp(1, 1);
  runFor(world, 1.1);
  // Copied straight from the template, so the spawner never gave it a point. Its death pays 10
  // points but must leave the spawner's count at 1.
  SceneObject& placed = world.instantiate(*spawner.dragon, {}, {});
  world.step();
  placed.find<EnemyWrapper>()->Damage(100);
  EXPECT_EQ(game.currentPoints, 10);
  EXPECT_EQ(spawner.current, 1);
  EXPECT_EQ(spawner.spawnPoints[0]->currentState, WaypointData::occupied);
}

TEST_F(SpawnerTest, IndicesAndPointsTheContentCanBreakAreSkipped) {
  setUp(2, 2);
  spawner.OnDeath(7);  // no such point: only the count goes down
  spawner.OnDeath(-1);
  // Both calls lower the count, from 0 to -1 and then -2, while neither index touches a point.
  EXPECT_EQ(spawner.current, -2);
  spawner.current = 0;
  // The list keeps two references that no longer lead anywhere, and the attempts at 1, 3 and 5 s
  // have to pass over them. Clearing the list afterwards tests the empty case.
  world.destroy(spawner.spawnPoints[0]->sceneObject());
  world.destroy(spawner.spawnPoints[1]->sceneObject());
  runFor(world, 6);
  EXPECT_EQ(spawner.current, 0);
  spawner.spawnPoints.clear();
  runFor(world, 3);
  EXPECT_EQ(spawner.current, 0);
}

TEST_F(SpawnerTest, ALaterSpawnerGoesWithItsObject) {
  SceneObject& second = world.createObject("Second");
  const engine::Ref<SceneObject> held(second);
  // Adding a second spawner destroys the object it is added to, so the returned reference must not
  // be kept.
  second.add<FlyingSpawnner>();
  EXPECT_EQ(world.instance<FlyingSpawnner>(), &spawner);
  EXPECT_FALSE(held);
}

}  // namespace
}  // namespace combat
