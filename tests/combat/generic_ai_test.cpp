/*
 * Runs the ground enemy's decision cycle frame by frame: finding a target, choosing between
 * attack, pursuit and wandering, and firing and reloading. The fixture assembles enemy, animator,
 * agent and brain in code, and the tests move the player or destroy it and then step the world.
 * Shots and reloads are read from the animator's trigger counts, while behaviour and ammunition
 * are read from the brain. Shots are timed on game time and reloads on real time, which is why two
 * kinds of wait are used.
 */
#include <gtest/gtest.h>

#include "combat/generic_ai.h"
#include "engine/animation/animator.h"
#include "engine/navigation/nav_agent.h"
#include "tests/combat/combat_world.h"

namespace combat {
namespace {

using engine::SceneObject;

// A ground enemy at the origin with a three-shot magazine, and the player ahead of it.
struct GenericAITest : testing::Test {
  engine::World world{combatContent()};
  SceneObject& player = makePlayer();
  SceneObject& enemyObject = world.createObject("Enemy");
  engine::Animator& anim = enemyObject.add<engine::Animator>();
  engine::NavAgent& agent = enemyObject.add<engine::NavAgent>();
  // Comes last because makeAI uses enemyObject and anim, which must already be initialised.
  GenericAI& ai = makeAI();

  SceneObject& makePlayer() {
    SceneObject& object = world.createObject("Player");
    object.setTag("Player");
    object.setPosition({0, 0, 5});
    return object;
  }
  GenericAI& makeAI() {
    anim.controller = "enemy";
    auto& brain = enemyObject.add<GenericAI>();
    brain.currentAmmo = brain.maxAmmo = 3;
    return brain;
  }
  int shots() const { return anim.triggerCount("Shoot"); }
  int reloads() const { return anim.triggerCount("Wait"); }
};

TEST_F(GenericAITest, TheFirstFrameAttacksWithTheDistanceNotYetMeasured) {
  // At 40 units the player is far outside the range of 10, yet the first frame attacks because the
  // distance still reads 0. The second frame measures it and switches to pursuit.
  player.setPosition({0, 0, 40});
  world.step();
  EXPECT_EQ(ai.target.get(), &player);
  EXPECT_FLOAT_EQ(ai.distance, 0);
  EXPECT_EQ(ai.behavior, MyBehaviour::Attack);
  EXPECT_EQ(shots(), 1);
  world.step();
  EXPECT_EQ(ai.behavior, MyBehaviour::Find);
  EXPECT_FALSE(agent.isStopped());
  EXPECT_TRUE(anim.getBool("Walk"));
  EXPECT_FALSE(anim.getBool("Attack"));
}

TEST_F(GenericAITest, TheAttackRangeIncludesItsEdge) {
  // Uses up the first frame, which attacks whatever the distance is.
  world.step();
  const std::pair<float, MyBehaviour> cases[] = {{10.0f, MyBehaviour::Attack},
                                                 {10.01f, MyBehaviour::Find}};
  for (const auto& [z, behaviour] : cases) {
    player.setPosition({0, 0, z});
    // Pursuit may have moved the enemy in the previous pass, which would spoil an exact distance
    // such as 10.01.
    enemyObject.setPosition({0, 0, 0});
    world.step();
    EXPECT_EQ(ai.behavior, behaviour) << z;
  }
  player.setPosition({0, 0, 10});
  world.step();
  EXPECT_TRUE(agent.isStopped());
  EXPECT_TRUE(anim.getBool("Attack"));
  EXPECT_FALSE(anim.getBool("Walk"));
}

TEST_F(GenericAITest, InRangeItFiresItsMagazineThenReloadsOnRealTime) {
  world.step();
  EXPECT_EQ(shots(), 1);
  runFor(world, 1.0);  // a shot takes 1 s and one frame
  EXPECT_EQ(shots(), 1);
  // Two more frames get past the extra frame of the first shot and let the second begin.
  world.step();
  world.step();
  EXPECT_EQ(shots(), 2);
  // Long enough for the third shot and then the reload that the empty magazine calls for.
  runFor(world, 2.1);
  EXPECT_EQ(shots(), 3);
  EXPECT_EQ(ai.currentAmmo, 0);
  EXPECT_EQ(reloads(), 1);
  world.clock().setTimeScale(0);  // paused: the reload goes on
  runForReal(world, 2.3);
  EXPECT_EQ(shots(), 4);  // refilled: the next shot starts, and waits for the game to run
  // The refill gives 3 rounds and the shot that has just started takes one.
  EXPECT_EQ(ai.currentAmmo, 2);
  runForReal(world, 3);
  // The wait after a shot runs on game time, so three more real seconds at scale 0 bring no
  // further shot.
  EXPECT_EQ(shots(), 4);
  EXPECT_TRUE(ai.inAttackSubState);
}

TEST_F(GenericAITest, SelfDestructDuringAReloadStartsASecondOne) {
  // With an empty magazine the first attack goes straight to a reload, so no shot is counted yet.
  ai.currentAmmo = 0;
  world.step();
  EXPECT_EQ(reloads(), 1);
  ai.SelfDestruct();
  world.step();
  EXPECT_EQ(reloads(), 2);
  // Each reload that ends refills and frees the cycle: a shot follows each.
  runForReal(world, 2.3);
  EXPECT_EQ(shots(), 2);
  // The first reload fills to 3 and a shot leaves 2; the second fills to 3 again and its shot
  // leaves 2. Without the second refill this would read 1.
  EXPECT_EQ(ai.currentAmmo, 2);
}

TEST_F(GenericAITest, ATargetStaysWhileItExistsAndIsFoundAgainWhenDestroyed) {
  world.step();
  player.setActive(false);  // a form switched away is still chased
  // This object carries the same tag and is active, so an enemy that searched afresh each frame
  // would switch to it.
  SceneObject& other = makePlayer();
  world.step();
  EXPECT_EQ(ai.target.get(), &player);
  world.destroy(player);
  world.step();
  EXPECT_EQ(ai.target.get(), &other);
  world.destroy(other);
  world.step();
  world.step();
  EXPECT_FALSE(ai.target);
  EXPECT_EQ(ai.behavior, MyBehaviour::Wander);
  EXPECT_TRUE(anim.getBool("Walk"));
}

TEST_F(GenericAITest, ABulletLeavesTheMuzzleAndGoesThreeSecondsLater) {
  // The offset makes a bullet created at the enemy's own origin fail the position check.
  SceneObject& muzzle = world.createObject("Muzzle", &enemyObject);
  muzzle.setLocalPosition({0, 1, 1});
  ai.bulletTemplate = &world.assets().getTemplate("EnemyShot");
  ai.bulletSpawnPoint = &muzzle;
  world.step();
  ai.SpawnBullet();
  SceneObject* bullet = world.findActiveObject("EnemyShot");
  ASSERT_NE(bullet, nullptr);
  EXPECT_EQ(bullet->position(), muzzle.position());
  const engine::Ref<SceneObject> alive(bullet);
  runFor(world, 2.9);
  EXPECT_TRUE(alive);
  // The waits reach 2.9 s and then 3.1 s, on either side of the three-second life.
  runFor(world, 0.2);
  EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace combat
