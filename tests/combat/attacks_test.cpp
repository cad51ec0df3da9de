/*
 * Drives a robot's power attacks and a held fire control through simulated time, and checks
 * damage, camera shake, effects and shot counts. Attack starts a clip on the animator's layer 1,
 * and the clip's hooks do the rest as the world is stepped, so most attack tests run the clock to
 * just past a hook before looking. The shooter tests press and release the control and count the
 * launcher's shots.
 */
#include <gtest/gtest.h>

#include "combat/custom_attacks.h"
#include "combat/enemy_wrapper.h"
#include "combat/weapon_shooter.h"
#include "engine/physics/collider.h"
#include "engine/scene/assets.h"
#include "platform/rig/camera_noise.h"
#include "platform/rig/follow_camera.h"
#include "platform/weapons/weapon_launcher.h"
#include "tests/combat/combat_world.h"

namespace combat {
namespace {

using engine::SceneObject;

// The robot at the origin with its power attacks, its follow camera, and enemies around.
struct PowerAttackTest : testing::Test {
  engine::World world{combatContent()};
  SceneObject& robot = makeRobot();
  engine::RigidBody& body = robot.add<engine::RigidBody>();
  engine::Animator& anim = robot.add<engine::Animator>();
  SceneObject& camera = world.createObject("Camera");
  SceneObject& hand = world.createObject("Hand", &robot);
  SceneObject& point = world.createObject("PowerPoint", &robot);
  // Must stay the last member: makeAttacks uses the animator, body, camera, hand and point, and
  // members are initialized in order of declaration.
  CustomAttacks& attacks = makeAttacks();

  SceneObject& makeRobot() {
    SceneObject& object = world.createObject("Robot");
    object.setTag("Player");
    return object;
  }
  CustomAttacks& makeAttacks() {
    anim.controller = "robot";
    body.useGravity = false;
    camera.add<platform::FollowCamera>();
    camera.add<platform::CameraNoise>();
    point.setLocalPosition({0, 1, 2});
    hand.setActive(false);
    auto& a = robot.add<CustomAttacks>();
    a.animStateName = {"Power0", "Power1"};
    a.cam = camera.find<platform::FollowCamera>();
    a.noiseProfile = &world.assets().get<platform::NoiseProfile>("shake");
    a.powerParticle = {&world.assets().getTemplate("Impact"),
                       &world.assets().getTemplate("Impact")};
    a.powerPoint = &point;
    a.handParticle = &hand;
    a.damageRadius = 15;
    world.step();
    return a;
  }
  // Health is filled in by the world's next step, so let at least one pass before the impact. One
  // hit then takes 30 from 100.
  EnemyWrapper& enemyAt(const char* name, glm::vec3 at, SceneObject* parent = nullptr) {
    SceneObject& object = world.createObject(name, parent);
    object.setPosition(at);
    auto& health = object.add<EnemyWrapper>();
    health.powerDamage = 30;
    object.add<engine::SphereCollider>();
    return health;
  }
  [[nodiscard]] bool shaking() const { return camera.find<platform::CameraNoise>()->isShaking(); }
};

// Number 2 is refused outright, and number 1 is ignored while attack 0 runs, leaving both the
// attack number and the animation state as they were.
TEST_F(PowerAttackTest, OneAttackAtATimeAndOnlyAttacksZeroAndOne) {
  attacks.Attack(2);
  EXPECT_FALSE(attacks.inPower);
  attacks.Attack(0);
  EXPECT_TRUE(attacks.inPower);
  EXPECT_TRUE(body.isKinematic());
  EXPECT_FLOAT_EQ(anim.layerWeight(1), 1);
  EXPECT_EQ(anim.currentStateName(1), "Power0");
  attacks.Attack(1);
  EXPECT_EQ(attacks.attackNo, 0);
  EXPECT_EQ(anim.currentStateName(1), "Power0");
}

// The radius is 15, so Big and Tank are in reach and Far, 30 away, is not. Damage counts per
// collider: Big has its own sphere and the shield's box, 100 - 2 * 30 = 40, and Tank has one, 100
// - 30 = 70. The building has a collider but no health and must do no harm to the loop.
TEST_F(PowerAttackTest, TheImpactHitsEveryEnemyOncePerColliderAndShakesTheCamera) {
  EnemyWrapper& twoColliders = enemyAt("Big", {5, 0, 0});
  SceneObject& second = world.createObject("Shield", &twoColliders.sceneObject());
  second.add<engine::BoxCollider>();
  EnemyWrapper& parent = enemyAt("Tank", {0, 0, 8});
  // With its own collider gone, Tank can be hit through the turret alone, so the hit must find the
  // health on the parent.
  world.destroy(*parent.sceneObject().find<engine::SphereCollider>());
  world.createObject("Turret", &parent.sceneObject()).add<engine::SphereCollider>();
  EnemyWrapper& far = enemyAt("Far", {0, 0, 30});
  world.createObject("Building").add<engine::BoxCollider>().size = {4, 4, 4};
  world.step();  // every enemy has its full health

  attacks.Attack(1);
  runFor(world, 0.6);  // the clip's impact hook
  EXPECT_FLOAT_EQ(twoColliders.curentHealth, 40);
  EXPECT_FLOAT_EQ(parent.curentHealth, 70);
  EXPECT_FLOAT_EQ(far.curentHealth, 100);
  EXPECT_TRUE(shaking());
  EXPECT_FALSE(body.isKinematic());  // attack 1 leaves the body to physics
  SceneObject* effect = world.findActiveObject("Impact");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->position(), point.position());
  // The Ref turns false once the object is destroyed, where the plain pointer would dangle. The
  // two waits below place the end of the effect between 3.8 and 4.1 seconds after the impact.
  const engine::Ref<SceneObject> alive(effect);
  runFor(world, 3.7);  // 3.8 s after the impact
  EXPECT_TRUE(alive);
  runFor(world, 0.3);
  EXPECT_FALSE(alive);
  EXPECT_TRUE(attacks.inPower);  // its clip has no StopShake hook
}

// The looks fall at 0.25, 1.05 and 2.05 seconds: hand effect shown, impact done, everything put
// back. The final Attack shows that the end of the clip makes room for another.
TEST_F(PowerAttackTest, TheClipsHooksRunTheAttackToItsEnd) {
  EnemyWrapper& enemy = enemyAt("Enemy", {3, 0, 3});
  attacks.Attack(0);
  runFor(world, 0.25);
  EXPECT_TRUE(hand.activeSelf());
  runFor(world, 0.8);
  EXPECT_FLOAT_EQ(enemy.curentHealth, 70);
  EXPECT_TRUE(shaking());
  runFor(world, 1.0);
  EXPECT_FALSE(attacks.inPower);
  EXPECT_FALSE(body.isKinematic());
  EXPECT_FALSE(hand.activeSelf());
  EXPECT_FLOAT_EQ(anim.layerWeight(1), 0);
  EXPECT_FALSE(shaking());
  attacks.Attack(1);
  EXPECT_TRUE(attacks.inPower);
}

// Calls the hooks directly instead of waiting for the clip. Switching the robot off cleans up at
// once, with no step, but the shake runs on the camera, a separate object that stays active.
TEST_F(PowerAttackTest, SwitchingTheFormAwayEndsTheAttackButNotTheShake) {
  attacks.Attack(0);
  attacks.ShowParticle();
  attacks.CameraShake();
  robot.setActive(false);
  EXPECT_FALSE(attacks.inPower);
  EXPECT_FALSE(hand.activeSelf());
  EXPECT_FALSE(body.isKinematic());
  EXPECT_FLOAT_EQ(anim.layerWeight(1), 0);
  EXPECT_TRUE(shaking());
}

// One name is left, so attack 1 has no state to play and must not set inPower, which would block
// later attacks.
TEST_F(PowerAttackTest, AnAttackWithoutAStateNameIsRefused) {
  attacks.animStateName = {"Power0"};
  attacks.Attack(1);
  EXPECT_FALSE(attacks.inPower);
  attacks.powerParticle.clear();
  attacks.Attack(0);
  attacks.CameraShake();  // no effect to spawn, the rest goes on
  EXPECT_TRUE(shaking());
}

// A fire control holding a launcher that could fire ten times a second.
struct WeaponShooterTest : testing::Test {
  engine::World world{combatContent()};
  SceneObject& gun = world.createObject("Gun");
  platform::WeaponLauncher& launcher = gun.add<platform::WeaponLauncher>();
  SceneObject& control = world.createObject("Fire");
  WeaponShooter& shooter = control.add<WeaponShooter>();

  void SetUp() override {
    launcher.projectileTemplate = &world.assets().getTemplate("PlayerShot");
    // Far shorter than the shooter's own delay, so the counts below show the shooter's cadence and
    // not the launcher's limit.
    launcher.fireInterval = 0.1f;
    shooter.weapon = {&launcher};
    world.step();
  }
};

// The second shot comes between 0.7 and 0.8 seconds after the first and the third by 1.55. A
// fourth would be due after 2.1 at the earliest, so release at about 1.95 must leave the count at
// 3.
TEST_F(WeaponShooterTest, HoldingFiresAtOnceThenEveryDelay) {
  shooter.OnPointerDown();
  world.step();
  EXPECT_EQ(launcher.shotsFired, 1);
  runFor(world, 0.7);
  EXPECT_EQ(launcher.shotsFired, 1);
  runFor(world, 0.1);
  EXPECT_EQ(launcher.shotsFired, 2);
  runFor(world, 0.75);
  EXPECT_EQ(launcher.shotsFired, 3);
  runFor(world, 0.4);  // two seconds held
  shooter.OnPointerUp();
  runFor(world, 2);
  EXPECT_EQ(launcher.shotsFired, 3);
}

// The second press fires at once, 0.5 seconds in. Nothing more by 1.1 shows that the first press's
// timer, due before 0.8, was dropped.
TEST_F(WeaponShooterTest, ASecondPressRestartsTheCadence) {
  shooter.OnPointerDown();
  runFor(world, 0.5);
  shooter.OnPointerDown();
  world.step();
  EXPECT_EQ(launcher.shotsFired, 2);
  runFor(world, 0.6);
  EXPECT_EQ(launcher.shotsFired, 2);
  runFor(world, 0.2);
  EXPECT_EQ(launcher.shotsFired, 3);
}

TEST_F(WeaponShooterTest, HidingTheControlStopsFiring) {
  shooter.OnPointerDown();
  world.step();
  control.setActive(false);
  EXPECT_FALSE(shooter.shoot);
  runFor(world, 2);
  EXPECT_EQ(launcher.shotsFired, 1);
}

TEST_F(WeaponShooterTest, ADestroyedLauncherIsSkipped) {
  auto& second = world.createObject("Second").add<platform::WeaponLauncher>();
  second.projectileTemplate = launcher.projectileTemplate;
  // The destroyed launcher stands first, so a loop that stopped at it would leave the live one
  // unfired.
  shooter.weapon = {&second, &launcher};
  world.destroy(second.sceneObject());
  shooter.OnPointerDown();
  world.step();
  EXPECT_EQ(launcher.shotsFired, 1);
}

}  // namespace
}  // namespace combat
