#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/holder.h"

namespace enginetest {
namespace {

using engine::NavAgent;
using engine::Navigation;
using engine::SceneObject;
using engine::World;
using nlohmann::json;
using testing::HasSubstr;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kNear = 0.15f;  // metres: how close a crowd agent comes to where it stops

json at(glm::vec3 p) {
  return json::array({p.x, p.y, p.z});
}

json ground() {
  return {{"name", "Ground"}, {"tag", "Ground"}, {"components", {{{"type", "PlaneCollider"}}}}};
}

// A static box; turned by yaw degrees about the vertical.
json building(const std::string& name, glm::vec3 centre, glm::vec3 size, float yaw = 0.0f,
              const std::string& tag = "Untagged") {
  return {{"name", name},
          {"tag", tag},
          {"transform", {{"position", at(centre)}, {"rotation", at({0, yaw, 0})}}},
          {"components", {{{"type", "BoxCollider"}, {"size", at(size)}}}}};
}

json agentAt(glm::vec3 position, float stoppingDistance = 0.0f) {
  return {{"name", "Agent"},
          {"transform", {{"position", at(position)}}},
          {"components", {{{"type", "NavAgent"}, {"stoppingDistance", stoppingDistance}}}}};
}

// Per test: tests run side by side in separate processes, and share the temp folder.
std::string writeScene(const std::string& name, const json& objects) {
  const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
  const std::string path = testing::TempDir() + "/navigation_" + test + "_" + name + ".json";
  std::ofstream(path) << json{{"objects", objects}}.dump();
  return path;
}

// A long wall across the way from start to goal: 20 m along x, at z = 0.
constexpr glm::vec3 kWallCentre{0.0f, 1.5f, 0.0f};
constexpr glm::vec3 kWallSize{20.0f, 3.0f, 1.0f};
constexpr glm::vec3 kStart{0.0f, 0.0f, -6.0f};
constexpr glm::vec3 kGoal{0.0f, 0.0f, 6.0f};

bool insideWall(glm::vec3 p) {
  return std::abs(p.x - kWallCentre.x) < kWallSize.x / 2 &&
         std::abs(p.z - kWallCentre.z) < kWallSize.z / 2;
}

struct NavigationTest : testing::Test {
  World world{testContent()};
  Navigation& navigation = world.service<Navigation>();

  NavAgent& agent() { return *world.findFirst<NavAgent>(); }
  NavAgent& addAgent(glm::vec3 position) {
    SceneObject& object = world.createObject("Walker");
    object.setPosition(position);
    return object.add<NavAgent>();
  }
  // Steps until the agent has arrived (30 s at most), then a second more to settle; where
  // it was after each frame.
  std::vector<glm::vec3> walk(NavAgent& walker) {
    std::vector<glm::vec3> track;
    auto step = [&] {
      world.step();
      track.push_back(walker.sceneObject().position());
    };
    for (int i = 0; i < 1800 && walker.hasPath(); ++i) step();
    for (int i = 0; i < 60; ++i) step();
    return track;
  }
};

// --- on a mesh

TEST_F(NavigationTest, AgentWalksRoundTheWallToItsStoppingDistance) {
  struct Case {
    float stopping;
    glm::vec3 size;
    float yaw;  // the same wall, built along z and turned
  };
  for (const Case c : {Case{0.0f, kWallSize, 0.0f}, Case{2.0f, {1, 3, 20}, 90.0f}}) {
    SCOPED_TRACE(c.stopping);
    // A file of its own per case: a scene file is read once per world.
    const std::string name = "wall_" + std::to_string(static_cast<int>(c.stopping));
    world.scenes().loadFile(
        writeScene(name, json::array({ground(), building("Wall", kWallCentre, c.size, c.yaw),
                                      agentAt(kStart, c.stopping)})));
    ASSERT_NE(navigation.mesh(), nullptr);
    NavAgent& walker = agent();
    ASSERT_TRUE(walker.setDestination(kGoal));
    world.step();
    // The way round an end of the wall, not the 12 m through it.
    EXPECT_GT(walker.remainingDistance(), 20.0f);
    const std::vector<glm::vec3> track = walk(walker);
    EXPECT_FALSE(walker.hasPath());
    const glm::vec3 end = walker.sceneObject().position();
    EXPECT_LE(glm::distance(end, kGoal), c.stopping + kNear);
    EXPECT_GE(glm::distance(end, kGoal), c.stopping - 1.0f);  // it stopped short, as asked
    float widest = 0.0f;
    for (glm::vec3 p : track) {
      EXPECT_FALSE(insideWall(p)) << p.x << ", " << p.z;
      widest = std::max(widest, std::abs(p.x));
    }
    EXPECT_GT(widest, kWallSize.x / 2);
  }
}

// A target moved a step a frame (a chased player): each new destination is where it was
// asked, and the agent keeps walking round the wall, never through it.
TEST_F(NavigationTest, AgentChasingAMovingTargetFollowsItRoundTheWall) {
  world.scenes().loadFile(writeScene(
      "chase", json::array({ground(), building("Wall", kWallCentre, kWallSize), agentAt(kStart)})));
  NavAgent& walker = agent();
  glm::vec3 target = kGoal;
  float widest = 0.0f;
  for (int i = 0; i < 1800 && glm::distance(walker.sceneObject().position(), target) > 1.0f; ++i) {
    target.x = kGoal.x + 3.0f * std::sin(static_cast<float>(i) * 0.02f);
    ASSERT_TRUE(walker.setDestination(target));
    EXPECT_NEAR(glm::distance(walker.destination(), target), 0.0f, 0.05f) << i;
    world.step();
    const glm::vec3 p = walker.sceneObject().position();
    EXPECT_FALSE(insideWall(p));
    widest = std::max(widest, std::abs(p.x));
  }
  EXPECT_LE(glm::distance(walker.sceneObject().position(), target), 1.0f);
  EXPECT_GT(widest, kWallSize.x / 2);
}

TEST_F(NavigationTest, AgentFacesWhereItWalks) {
  world.scenes().loadFile(writeScene("open", json::array({ground(), agentAt({0, 0, 0})})));
  NavAgent& walker = agent();
  ASSERT_TRUE(walker.setDestination({20, 0, 0}));  // along +X: a quarter turn from +Z
  world.step();
  EXPECT_NEAR(walker.sceneObject().eulerAngles().y, 2.0f, 1e-3f);  // 120 degrees/s for 1/60 s
  walk(walker);
  EXPECT_NEAR(walker.sceneObject().eulerAngles().y, 90.0f, 1.0f);
  EXPECT_NEAR(walker.sceneObject().position().x, 20.0f, kNear);
}

TEST_F(NavigationTest, AgentMovedByCodeWalksOnFromThere) {
  world.scenes().loadFile(writeScene("open", json::array({ground(), agentAt({-10, 0, 0})})));
  NavAgent& walker = agent();
  ASSERT_TRUE(walker.setDestination({10, 0, 0}));
  for (int i = 0; i < 30; ++i) world.step();
  walker.sceneObject().setPosition({0, 0, 8});
  world.step();
  EXPECT_LT(glm::distance(walker.sceneObject().position(), glm::vec3(0, 0, 8)), 0.2f);
  walk(walker);
  EXPECT_LT(glm::distance(walker.sceneObject().position(), glm::vec3(10, 0, 0)), kNear);
}

TEST_F(NavigationTest, DestinationOffTheMeshIsRefusedAndTheOldOneKept) {
  world.scenes().loadFile(writeScene("open", json::array({ground(), agentAt({0, 0, 0})})));
  NavAgent& walker = agent();
  ASSERT_TRUE(walker.setDestination({5, 0, 5}));
  EXPECT_FALSE(walker.setDestination({500, 0, 0}));
  EXPECT_FALSE(walker.setDestination({5, 40, 5}));
  EXPECT_TRUE(walker.hasPath());
  EXPECT_LT(glm::distance(walker.destination(), glm::vec3(5, 0, 5)), 1e-3f);
  walker.setEnabled(false);
  EXPECT_FALSE(walker.setDestination({1, 0, 1}));  // a disabled agent is in no crowd
}

// Agents enabled, disabled and destroyed in any order: the others keep their own ways, also
// past the crowd's first size, when it is made anew.
TEST_F(NavigationTest, AgentsComeAndGoWithoutDisturbingTheOthers) {
  world.scenes().loadFile(writeScene("open", json::array({ground()})));
  std::vector<NavAgent*> walkers;
  for (int i = 0; i < 40; ++i) {
    walkers.push_back(&addAgent({float(i % 10) * 3 - 15, 0, float(i / 10) * 3 - 20}));
    ASSERT_TRUE(walkers.back()->setDestination(walkers.back()->sceneObject().position() +
                                               glm::vec3(0, 0, 25)));
  }
  for (int i = 0; i < 20; ++i) world.step();
  world.destroy(walkers[0]->sceneObject());
  walkers[39]->setEnabled(false);
  const glm::vec3 parked = walkers[39]->sceneObject().position();
  EXPECT_EQ(navigation.agentCount(), 38u);
  for (int i = 0; i < 900; ++i) world.step();
  for (int i = 1; i < 39; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(walkers[i]->hasPath());
    EXPECT_GT(walkers[i]->sceneObject().position().z, float(i / 10) * 3 - 20 + 24);
  }
  EXPECT_EQ(walkers[39]->sceneObject().position(), parked);
}

// --- stopping, with a mesh and without

TEST_F(NavigationTest, StoppedAgentKeepsItsPathAndResumesIt) {
  for (bool meshed : {true, false}) {
    SCOPED_TRACE(meshed);
    world.scenes().loadFile(
        writeScene(meshed ? "open" : "empty", meshed ? json::array({ground()}) : json::array()));
    ASSERT_EQ(navigation.mesh() != nullptr, meshed);
    NavAgent& walker = addAgent({0, 0, 0});
    ASSERT_TRUE(walker.setDestination({20, 0, 0}));
    for (int i = 0; i < 60; ++i) world.step();
    walker.stop();
    EXPECT_EQ(walker.velocity(), glm::vec3(0.0f));
    const glm::vec3 held = walker.sceneObject().position();
    const float left = walker.remainingDistance();
    for (int i = 0; i < 60; ++i) world.step();
    EXPECT_EQ(walker.sceneObject().position(), held);
    EXPECT_TRUE(walker.isStopped());
    EXPECT_TRUE(walker.hasPath());
    EXPECT_FLOAT_EQ(walker.remainingDistance(), left);
    EXPECT_GT(left, 10.0f);
    walker.resume();
    walk(walker);
    EXPECT_LT(glm::distance(walker.sceneObject().position(), glm::vec3(20, 0, 0)), kNear);
  }
}

// --- without a mesh

TEST_F(NavigationTest, WithoutMeshAgentWalksStraightAtItsSpeed) {
  for (float stopping : {0.0f, 4.0f}) {
    SCOPED_TRACE(stopping);
    NavAgent& walker = addAgent({0, 1, 0});
    walker.stoppingDistance = stopping;
    const glm::vec3 goal(30, 0, 40);  // 50 m away along (0.6, 0, 0.8)
    ASSERT_TRUE(walker.setDestination(goal));
    world.step();
    EXPECT_NEAR(glm::length(walker.velocity()), walker.acceleration * kFrame, 1e-4f);
    EXPECT_NEAR(walker.sceneObject().eulerAngles().y, walker.angularSpeed * kFrame, 1e-3f);
    for (int i = 0; i < 60; ++i) world.step();
    for (int i = 0; i < 30; ++i) {
      const glm::vec3 before = walker.sceneObject().position();
      world.step();
      const glm::vec3 p = walker.sceneObject().position();
      EXPECT_NEAR(glm::distance(before, p), walker.speed * kFrame, 1e-4f);
      EXPECT_NEAR(p.x * 0.8f - p.z * 0.6f, 0.0f, 1e-4f);  // on the line to the goal
      EXPECT_EQ(p.y, 1.0f);
    }
    EXPECT_NEAR(walker.sceneObject().eulerAngles().y, 36.87f, 0.01f);
    walk(walker);
    const glm::vec3 end = walker.sceneObject().position();
    EXPECT_NEAR(glm::distance(glm::vec3(end.x, 0, end.z), goal), stopping, 1e-3f);
    EXPECT_EQ(walker.velocity(), glm::vec3(0.0f));
    EXPECT_EQ(walker.remainingDistance(), 0.0f);
    world.destroy(walker.sceneObject());
  }
}

// --- meshes from scenes

TEST_F(NavigationTest, EachSceneFileIsBuiltOnce) {
  const std::string wall = writeScene(
      "wall", json::array({ground(), building("Wall", kWallCentre, kWallSize), agentAt(kStart)}));
  const std::string yard =
      writeScene("yard", json::array({ground(), building("Shed", {5, 1, 5}, {4, 2, 4})}));
  const std::string empty = writeScene("empty", json::array());
  world.scenes().loadFile(wall);
  world.scenes().loadFile(yard);
  world.scenes().loadFile(wall);
  EXPECT_EQ(navigation.meshBuilds(), 2);
  ASSERT_NE(navigation.mesh(), nullptr);
  // The cached mesh still has the wall in it.
  ASSERT_TRUE(agent().setDestination(kGoal));
  world.step();
  EXPECT_GT(agent().remainingDistance(), 20.0f);
  world.scenes().loadFile(empty);
  EXPECT_EQ(navigation.mesh(), nullptr);
  EXPECT_EQ(navigation.meshBuilds(), 2);
}

// Worlds given one cache build a scene file's mesh once between them, and each walks on it.
TEST_F(NavigationTest, WorldsSharingACacheBuildEachSceneFileOnce) {
  const std::string wall = writeScene(
      "shared_wall",
      json::array({ground(), building("Wall", kWallCentre, kWallSize), agentAt(kStart)}));
  engine::WorldConfig config = testContent();
  config.navMeshes = std::make_shared<engine::NavMeshCache>();
  int builds = 0;
  for (int launch = 0; launch < 3; ++launch) {
    engine::World shared{config};
    shared.scenes().loadFile(wall);
    builds += shared.service<Navigation>().meshBuilds();
    NavAgent& walker = *shared.findFirst<NavAgent>();
    ASSERT_TRUE(walker.setDestination(kGoal));
    shared.step();
    EXPECT_GT(walker.remainingDistance(), 20.0f);  // round the wall
  }
  EXPECT_EQ(builds, 1);
}

// Relaunched worlds share the meshes made before: only geometry not seen yet is built, a file
// changed between launches included.
TEST_F(NavigationTest, RelaunchedWorldsBuildOnlyWhatChanged) {
  const auto meshes = std::make_shared<engine::NavMeshCache>();
  const auto launch = [&](const std::string& file) {
    engine::WorldConfig config = testContent();
    config.navMeshes = meshes;
    auto next = std::make_unique<World>(config);
    next->scenes().loadFile(file);
    return next;
  };
  const json yard = json::array({ground(), building("Shed", {5, 1, 5}, {4, 2, 4})});
  const std::string file = writeScene("yard", yard);
  const auto first = launch(file);
  const auto again = launch(file);
  const auto copy = launch(writeScene("copy", yard));
  EXPECT_EQ(first->service<Navigation>().meshBuilds(), 1);
  EXPECT_EQ(again->service<Navigation>().meshBuilds(), 0);
  EXPECT_EQ(copy->service<Navigation>().meshBuilds(), 0);
  EXPECT_EQ(again->service<Navigation>().mesh(), first->service<Navigation>().mesh());

  writeScene("yard", json::array({ground(), building("Wall", kWallCentre, kWallSize)}));
  const auto changed = launch(file);
  EXPECT_EQ(changed->service<Navigation>().meshBuilds(), 1);
  EXPECT_NE(changed->service<Navigation>().mesh(), first->service<Navigation>().mesh());
}

// Boxes tagged "Ground" are walked on, on top; other boxes only cut holes.
TEST_F(NavigationTest, GroundBoxesAreWalkedOnAndOthersAreNot) {
  for (const std::string tag : {"Ground", "Untagged"}) {
    SCOPED_TRACE(tag);
    const json slab = building("Slab", {0, 0.5f, 0}, {30, 1, 30}, 0.0f, tag);
    world.scenes().loadFile(writeScene("slab_" + tag, json::array({slab, agentAt({0, 1, -10})})));
    const bool walkable = tag == "Ground";
    ASSERT_EQ(navigation.mesh() != nullptr, walkable);
    if (!walkable) continue;
    NavAgent& walker = agent();
    ASSERT_TRUE(walker.setDestination({0, 1, 10}));
    for (glm::vec3 p : walk(walker)) EXPECT_NEAR(p.y, 1.0f, 0.05f);
    EXPECT_LT(glm::distance(walker.sceneObject().position(), glm::vec3(0, 1, 10)), kNear);
  }
}

// A scene made in code; its mesh comes on request. Moving bodies and triggers are no part of it.
TEST_F(NavigationTest, MeshFromLoadedScenesLeavesOutMovingBodiesAndTriggers) {
  world.createObject("Ground").add<engine::PlaneCollider>();
  SceneObject& crate = world.createObject("Crate");
  crate.add<engine::BoxCollider>().size = {4, 2, 4};
  crate.add<engine::RigidBody>();
  SceneObject& zone = world.createObject("Zone");
  zone.add<engine::BoxCollider>().size = {4, 2, 4};
  zone.find<engine::BoxCollider>()->isTrigger = true;
  zone.setPosition({0, 0, 10});
  navigation.buildFromLoadedScenes();
  ASSERT_NE(navigation.mesh(), nullptr);
  NavAgent& walker = addAgent({0, 0, -10});
  ASSERT_TRUE(walker.setDestination({0, 0, 20}));
  world.step();
  EXPECT_NEAR(walker.remainingDistance(), 30.0f, 0.1f);  // straight through both
}

TEST_F(NavigationTest, BadBoundsAreNamedWithTheirFileAndPlace) {
  struct Case {
    glm::vec3 size;
    std::string place;
    std::string error;
  };
  const Case cases[] = {
      {{0, 10, 10}, "/Bounds", "needs a size above zero on every axis"},
      {{5000, 10, 10}, "", "the ground is 5000 by 10 m; at most 614 m across"},
      {{10, 10, 1e9f}, "", "the ground is 10 by 1000000000 m; at most 614 m across"},
      {{3e38f, 10, 10}, "", "at most 614 m across"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    json bounds = {{"name", "Bounds"},
                   {"components", {{{"type", "NavigationBounds"}, {"size", at(c.size)}}}}};
    const std::string path =
        writeScene("bounds_" + std::to_string(&c - cases), json::array({ground(), bounds}));
    world.scenes().loadFile(path);
    EXPECT_EQ(navigation.mesh(), nullptr);
    EXPECT_THAT(world.log().takeEngineErrors(),
                testing::ElementsAre(AllOf(HasSubstr(path + ": " + c.place), HasSubstr(c.error))));
  }
}

}  // namespace
}  // namespace enginetest
