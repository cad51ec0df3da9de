#include <string>
#include <vector>

#include <DetourCrowd.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "tests/engine/holder.h"

namespace enginetest {
namespace {

using engine::AgentShape;
using engine::AvoidanceQuality;
using engine::NavAgent;
using engine::NavCrowd;
using engine::Navigation;
using engine::PathQueries;
using engine::World;

constexpr float kNear = 0.15f;  // metres: how close a crowd agent comes to where it stops

struct NavigationCrowdTest : testing::Test {
  World world{testContent()};
  Navigation& navigation = world.service<Navigation>();

  NavigationCrowdTest() {
    world.createObject("Ground").add<engine::PlaneCollider>();
    navigation.buildFromLoadedScenes();
  }
  NavAgent& addAgent(glm::vec3 position) {
    engine::SceneObject& object = world.createObject("Walker");
    object.setPosition(position);
    return object.add<NavAgent>();
  }
  [[nodiscard]] std::int64_t queries() const {
    const PathQueries q = navigation.pathQueries();
    return q.searches + q.slides;
  }
};

// Told a creeping target every frame, a chaser far from it asks Detour for a way only now and
// then, yet knows each destination where it was asked, and still arrives just there.
TEST_F(NavigationCrowdTest, ChaserFarFromItsTargetReplansOnlyWhenTheTargetHasMovedFarEnough) {
  NavAgent& chaser = addAgent({0, 0, -30});
  glm::vec3 target{0, 0, 0};
  ASSERT_TRUE(chaser.setDestination(target));
  world.step();
  const std::int64_t before = queries();
  for (int i = 0; i < 120; ++i) {
    target.x += 0.05f;  // 3 m/s
    ASSERT_TRUE(chaser.setDestination(target));
    EXPECT_NEAR(glm::distance(chaser.destination(), target), 0.0f, 0.05f) << i;
    world.step();
  }
  EXPECT_LE(queries() - before, 20);
  // A jump is planned anew.
  const std::int64_t searches = navigation.pathQueries().searches;
  target.z += 5.0f;
  ASSERT_TRUE(chaser.setDestination(target));
  EXPECT_EQ(navigation.pathQueries().searches, searches + 1);
  for (int i = 0; i < 1800 && chaser.hasPath(); ++i) {
    ASSERT_TRUE(chaser.setDestination(target));
    world.step();
  }
  EXPECT_FALSE(chaser.hasPath());
  EXPECT_LT(glm::distance(chaser.sceneObject().position(), target), kNear);
}

// Two files walking through each other to the far side, with each way of avoiding the others
// set after they joined the crowd: every one gets there.
TEST_F(NavigationCrowdTest, AgentsOfEveryAvoidanceQualityCrossAFileComingTheOtherWay) {
  struct Case {
    AvoidanceQuality avoidance;
    float neighbourRadii;
    float separation;
    bool shortcuts = true;
  };
  const Case cases[] = {{AvoidanceQuality::None, 8, 0},
                        {AvoidanceQuality::Low, 3, 0, false},
                        {AvoidanceQuality::Medium, 8, 0},
                        {AvoidanceQuality::High, 12, 0},
                        {AvoidanceQuality::Medium, 4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.avoidance) << " " << c.separation);
    std::vector<std::pair<NavAgent*, glm::vec3>> walkers;
    for (int i = 0; i < 8; ++i) {
      const float side = i % 2 == 0 ? 1.0f : -1.0f;
      const float x = static_cast<float>(i / 2) * 2.0f - 3.0f + side * 0.3f;
      NavAgent& walker = addAgent({x, 0, -10 * side});
      walker.avoidance = c.avoidance;
      walker.neighbourRadii = c.neighbourRadii;
      walker.separation = c.separation;
      walker.shortcuts = c.shortcuts;
      walkers.emplace_back(&walker, glm::vec3(x, 0, 10 * side));
      ASSERT_TRUE(walker.setDestination(walkers.back().second));
    }
    for (int i = 0; i < 1800; ++i) world.step();
    for (const auto& [walker, goal] : walkers) {
      EXPECT_FALSE(walker->hasPath());
      EXPECT_LT(glm::distance(walker->sceneObject().position(), goal), 0.5f);
      world.destroy(walker->sceneObject());
    }
    world.step();
  }
}

// A huddle that stands, whether never sent, halted or braked, samples no ways round the
// others; one of it sent off does, and walks off all the same.
TEST_F(NavigationCrowdTest, OnlyAgentsThatMeanToMoveSampleWaysRoundTheirNeighbours) {
  NavCrowd crowd(*navigation.mesh(), 8, 0.5f);
  const AgentShape shape{3.5f, 8.0f, 0.5f, 2.0f, 8.0f, AvoidanceQuality::Medium};
  for (int i = 0; i < 4; ++i) crowd.add({static_cast<float>(i) * 1.2f, 0, 0}, shape);
  const auto samplesOfAStep = [&crowd] {
    crowd.update(1.0f / 60);
    return crowd.detour().getVelocitySampleCount();
  };
  samplesOfAStep();  // they find their neighbours
  EXPECT_EQ(samplesOfAStep(), 0) << "never sent";
  crowd.halt(1);
  crowd.brake(2);
  EXPECT_EQ(samplesOfAStep(), 0) << "halted and braked";
  const glm::vec3 start = crowd.position(0);
  ASSERT_TRUE(crowd.moveTo(0, {0, 0, 20}));
  int samples = 0;
  for (int i = 0; i < 30; ++i) samples += samplesOfAStep();
  EXPECT_GT(samples, 0);
  EXPECT_GT(glm::distance(crowd.position(0), start), 1.0f);
}

}  // namespace
}  // namespace enginetest
