/*
 * Fills small streets with traffic and counts the WaypointMovers found on each path. The manager
 * spawns in repeating rounds, the first within the first step, from a list of templates and a list
 * of paths for each kind. It goes by its public counters, liveCars and livePedestrians, so code
 * that destroys a car must also lower the counter before a replacement appears. The tests
 * therefore check both the counters and the movers really present.
 */
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/scene/assets.h"
#include "platform/traffic/traffic_manager.h"
#include "platform/waypoints/waypoint.h"
#include "platform/waypoints/waypoint_mover.h"
#include "platform/waypoints/waypoint_path.h"
#include "tests/platform/platform_world.h"

namespace platform {
namespace {

using engine::SceneObject;
using engine::World;

// Two roads and a sidewalk; cars from the content template TrafficCar (which has a mover of
// its own), pedestrians from an object built here without one.
struct Streets {
  // The fixed seed makes the random choice of paths the same on every run.
  World world{platformContent(3)};
  WaypointPath& road = makePath(world, "Road", {{0, 0, 0}, {50, 0, 0}});
  WaypointPath& avenue = makePath(world, "Avenue", {{0, 0, 20}, {0, 0, 80}, {30, 0, 80}});
  WaypointPath& sidewalk = makePath(world, "Sidewalk", {{-5, 0, -5}, {-5, 0, 40}});
  SceneObject& walker = world.createObject("Walker");
  TrafficManager& traffic = world.createObject("Traffic").add<TrafficManager>();

  Streets() {
    traffic.carTemplates = {&world.assets().getTemplate("TrafficCar")};
    traffic.pedestrianTemplates = {&walker};
    traffic.carPaths = {&road, &avenue};
    traffic.walkPaths = {&sidewalk};
    traffic.maxCars = 4;
    traffic.maxPedestrians = 2;
  }
  // The movers the manager made, on any of the given paths.
  std::vector<WaypointMover*> moversOn(std::set<const WaypointPath*> paths) const {
    std::vector<WaypointMover*> out;
    for (WaypointMover* mover : world.findAll<WaypointMover>(true)) {
      // Movers are told apart by their path, so a car and a pedestrian count separately although
      // both use the same component.
      if (paths.contains(mover->path.get())) out.push_back(mover);
    }
    return out;
  }
  std::vector<WaypointMover*> cars() const { return moversOn({&road, &avenue}); }
  std::vector<WaypointMover*> pedestrians() const { return moversOn({&sidewalk}); }
};

// True if the mover is exactly on one of its path's points, which is where a new one is expected
// to start.
bool standsOnAPointOf(const WaypointMover& mover) {
  for (const Waypoint* point : mover.path->waypoints()) {
    if (point->position() == mover.sceneObject().position()) return true;
  }
  return false;
}

TEST(Traffic, FillsUpToTheMaximumsOnPathsOfTheirKindAndStaysThere) {
  Streets s;
  s.world.step();
  EXPECT_EQ(s.traffic.liveCars, 4);
  EXPECT_EQ(s.traffic.livePedestrians, 2);
  ASSERT_EQ(s.cars().size(), 4u);
  // The walker used as the template has no mover, so it is not counted among the pedestrians.
  ASSERT_EQ(s.pedestrians().size(), 2u);
  for (WaypointMover* car : s.cars()) {
    EXPECT_EQ(car->sceneObject().name(), "TrafficCar");
    EXPECT_EQ(car->speed, 4.0f);  // the template's own mover, set on a path
    EXPECT_EQ(car->sceneObject().childCount(), 1u);
    EXPECT_TRUE(standsOnAPointOf(*car));
  }
  for (WaypointMover* pedestrian : s.pedestrians()) {
    EXPECT_EQ(pedestrian->sceneObject().name(), "Walker");
    EXPECT_EQ(pedestrian->sceneObject().components().size(), 1u);  // the added mover
    EXPECT_TRUE(standsOnAPointOf(*pedestrian));
  }
  steps(s.world, 180);
  EXPECT_EQ(s.traffic.liveCars, 4);
  EXPECT_EQ(s.traffic.livePedestrians, 2);
  // Four cars and two pedestrians in the whole world: later rounds have added none, on these paths
  // or elsewhere.
  EXPECT_EQ(s.world.findAll<WaypointMover>(true).size(), 6u);
}

TEST(Traffic, TopsUpAtTheNextRoundOnceGameCodeGivesOneBack) {
  Streets s;
  s.world.step();
  s.world.destroy(s.cars()[0]->sceneObject());
  // The list is built afresh by each call; index 1 is a different car whether or not the destroyed
  // one is still listed.
  s.world.destroy(s.cars()[1]->sceneObject());
  s.world.destroy(s.pedestrians()[0]->sceneObject());
  steps(s.world, 70);  // the counters still say full: nothing replaces them
  EXPECT_EQ(s.cars().size(), 2u);
  EXPECT_EQ(s.pedestrians().size(), 1u);
  // Destroying the objects did not change the counters, so the test lowers them by the two cars
  // and one pedestrian it removed.
  s.traffic.liveCars -= 2;
  s.traffic.livePedestrians -= 1;
  steps(s.world, 30);
  EXPECT_EQ(s.cars().size(), 2u);  // waits for the next round
  // This takes the world from frame 101 to 131, and the next round falls in between.
  steps(s.world, 30);
  EXPECT_EQ(s.cars().size(), 4u);
  EXPECT_EQ(s.pedestrians().size(), 2u);
  EXPECT_EQ(s.traffic.liveCars, 4);
  EXPECT_EQ(s.traffic.livePedestrians, 2);
}

TEST(Traffic, DrawsRandomPathsOfEveryKind) {
  Streets s;
  // Set before the first step, so the first round already makes 30 cars; with that many draws,
  // both roads should get some.
  s.traffic.maxCars = 30;
  s.world.step();
  EXPECT_GT(s.moversOn({&s.road}).size(), 0u);
  EXPECT_GT(s.moversOn({&s.avenue}).size(), 0u);
  EXPECT_EQ(s.cars().size(), 30u);
  for (WaypointMover* pedestrian : s.pedestrians()) {
    EXPECT_EQ(pedestrian->sceneObject().name(), "Walker");
  }
}

TEST(Traffic, SpawnsNothingWithoutATemplateOrAPathWithPoints) {
  const struct {
    const char* what;
    void (*spoil)(Streets&);
  } cases[] = {
      {"no templates", [](Streets& s) { s.traffic.carTemplates.clear(); }},
      {"template destroyed",  // an object of the scene used as a template (assets are kept)
       [](Streets& s) {
         s.traffic.carTemplates = {&s.world.createObject("Car")};
         // The list keeps its entry, so the manager meets a template that is gone rather than an
         // empty list.
         s.world.destroy(*s.traffic.carTemplates[0]);
       }},
      {"no paths", [](Streets& s) { s.traffic.carPaths.clear(); }},
      {"paths destroyed",
       [](Streets& s) {
         s.world.destroy(s.road.sceneObject());
         // Here only the path component is destroyed, while the line above removes the path's
         // whole object; neither may be used.
         s.world.destroy(s.avenue);
       }},
      {"paths without points",
       [](Streets& s) {
         s.traffic.carPaths = {&makePath(s.world, "Empty", {}), &makePath(s.world, "Bare", {})};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Streets s;
    c.spoil(s);
    // Long enough for the first round and the one after it, so a late spawn would show too.
    steps(s.world, 61);
    EXPECT_EQ(s.traffic.liveCars, 0);
    EXPECT_EQ(s.cars().size(), 0u);
    EXPECT_EQ(s.traffic.livePedestrians, 2);  // the other kind is unaffected
  }
}

TEST(Traffic, OneManagerPerWorldAndTheLastToWakeWins) {
  Streets s;
  World other;
  EXPECT_EQ(s.world.instance<TrafficManager>(), &s.traffic);
  EXPECT_FALSE(other.instance<TrafficManager>());
  SceneObject& later = s.world.createObject("Later Traffic");
  // Inactive before the component is added, so that adding it does not wake the manager yet.
  later.setActive(false);
  TrafficManager& second = later.add<TrafficManager>();
  EXPECT_EQ(s.world.instance<TrafficManager>(), &s.traffic);  // not woken yet
  later.setActive(true);
  EXPECT_EQ(s.world.instance<TrafficManager>(), &second);
  s.world.destroy(later);
  // The first manager still exists but does not get its place back when the later one is
  // destroyed.
  EXPECT_FALSE(s.world.instance<TrafficManager>());
}

TEST(Traffic, KeepsOneRoundOfCallsThroughDisablingAndDeactivation) {
  Streets s;
  s.world.step();
  s.traffic.setEnabled(false);
  s.traffic.setEnabled(true);
  // Enabling again must not start a second repeating call beside the first, or there would be
  // twice as many rounds.
  EXPECT_EQ(s.world.scheduler().liveCalls(), 1u);
  // Like every repeating call, the round goes on while the object is inactive.
  s.traffic.sceneObject().setActive(false);
  s.world.destroy(s.cars()[0]->sceneObject());
  // Makes room for one car, so the round that runs while the object is inactive has something to
  // spawn.
  s.traffic.liveCars -= 1;
  steps(s.world, 60);
  EXPECT_EQ(s.cars().size(), 4u);
  s.traffic.sceneObject().setActive(true);
  EXPECT_EQ(s.world.scheduler().liveCalls(), 1u);
}

}  // namespace
}  // namespace platform
