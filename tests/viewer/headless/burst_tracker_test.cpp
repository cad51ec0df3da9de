/*
 * Plays of particle effects are noticed by a tracker that is shown the world at successive times,
 * and each becomes a burst that expires after kBurstSeconds. The tests step the clock by hand
 * through observe.
 */
#include "viewer/burst_tracker.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/widgets/particle_effect.h"

namespace viewer {
namespace {

TEST(ViewerBursts, EachPlayOfAnEffectIsOneBriefBurstWhereItIs) {
  engine::World world;
  engine::SceneObject& blast = world.createObject("Blast");
  blast.setPosition({3, 0, 4});
  auto& effect = blast.add<engine::ParticleEffect>();
  BurstTracker tracker;
  tracker.observe(world, 0.0);
  EXPECT_TRUE(tracker.bursts().empty()) << "not played yet";

  effect.Play();
  tracker.observe(world, 1.0);
  ASSERT_EQ(tracker.bursts().size(), 1u);
  EXPECT_EQ(tracker.bursts()[0].position, glm::vec3(3, 0, 4));
  tracker.observe(world, 1.1);
  EXPECT_EQ(tracker.bursts().size(), 1u) << "still playing is no new play";

  // Playing again before the first burst expires must add a second one beside it.
  effect.Play();
  tracker.observe(world, 1.2);
  EXPECT_EQ(tracker.bursts().size(), 2u);
  // Counted from the latest play, at 1.2, so both bursts are past their time.
  tracker.observe(world, 1.2 + kBurstSeconds + 0.01);
  EXPECT_TRUE(tracker.bursts().empty());
}

TEST(ViewerBursts, AnEffectThatAppearsPlayingBursts) {
  engine::World world;
  engine::SceneObject& explosion = world.createObject("Explosion");
  // Inactive at the first observation, so the activation itself must start the effect.
  explosion.setActive(false);
  explosion.add<engine::ParticleEffect>().playOnEnable = true;
  BurstTracker tracker;
  tracker.observe(world, 0.0);
  explosion.setActive(true);
  tracker.observe(world, 0.1);
  EXPECT_EQ(tracker.bursts().size(), 1u);
}

}  // namespace
}  // namespace viewer
