/*
 * Checks how a robot that has left a flyer behaves at different heights above the ground, and
 * which dragon's wing sound is heard. The fixture hangs a landing detector and a wind object under
 * the robot, and standAt places the robot at a height and runs two frames so that the detector can
 * react. From 10 units up it holds the flying-down pose and blocks attacks, and below that it
 * starts a landing that finishes on a timer. The wing sound test needs none of this and uses a
 * world of its own.
 */
#include <gtest/gtest.h>

#include "combat/custom_attacks.h"
#include "combat/dragon_wings_sound.h"
#include "combat/fall_handler.h"
#include "engine/audio/audio_mixer.h"
#include "engine/physics/collider.h"
#include "engine/scene/assets.h"
#include "tests/combat/combat_world.h"

namespace combat {
namespace {

using engine::SceneObject;

// The robot left a flyer above a road: its landing detector is on and it drops 10 units a
// second until it stands on the road.
struct FallHandlerTest : testing::Test {
  engine::World world{combatContent()};
  gameplay::GameManager& game = addGame(world);
  SceneObject& road = makeGround("Road", "Ground");
  SceneObject& robot = world.createObject("Robot");
  engine::Animator& anim = robot.add<engine::Animator>();
  CustomAttacks& attacks = robot.add<CustomAttacks>();
  SceneObject& detector = world.createObject("FallDetector", &robot);
  SceneObject& wind = world.createObject("Wind", &robot);
  // Kept last, since makeHandler connects the wind, animator, attacks and detector declared above.
  FallHandler& handler = makeHandler();

  SceneObject& makeGround(const char* name, const char* tag) {
    SceneObject& ground = world.createObject(name);
    ground.setTag(tag);
    ground.add<engine::BoxCollider>().size = {20, 1, 20};
    // The box is 1 unit thick, so lowering its centre by half a unit puts its top at y = 0.
    // Heights given to standAt are then heights above the surface.
    ground.setPosition({0, -0.5f, 0});
    return ground;
  }
  FallHandler& makeHandler() {
    anim.controller = "robot";
    // Starts hidden, so finding it active later shows that the handler switched it on.
    wind.setActive(false);
    auto& h = detector.add<FallHandler>();
    h.wind = &wind;
    h.playerAnim = &anim;
    h.customAttacksScript = &attacks;
    game.fallDetector = &detector;
    return h;
  }
  // Holds the robot at a height for a physics step (two frames hold at least one).
  void standAt(float height) {
    robot.setPosition({0, height, 0});
    steps(world, 2);
  }
};

TEST_F(FallHandlerTest, HighUpTheRobotHoldsTheFlyingDownPoseAndCannotAttack) {
  standAt(10);  // exactly 10 counts as high
  EXPECT_FLOAT_EQ(anim.layerWeight(2), 1);
  EXPECT_TRUE(anim.getBool("FlyDown"));
  EXPECT_TRUE(wind.activeSelf());
  EXPECT_TRUE(attacks.inPower);
  // With valid state names in place, the refused attack can be put down to inPower and not to a
  // missing name.
  attacks.animStateName = {"Power0", "Power1"};
  attacks.inPower = true;
  attacks.Attack(0);
  EXPECT_NE(anim.currentStateName(1), "Power0");
}

TEST_F(FallHandlerTest, NearTheGroundItLandsAndTheDropEndsOneAndAHalfSecondsLater) {
  // Being high up first sets FlyDown, so the test can later see the landing clear it.
  standAt(30);
  standAt(9);
  EXPECT_TRUE(anim.getBool("Land"));
  standAt(1);  // below 2: nothing more is scheduled, the first landOff still comes
  // At 60 frames a second the four frames of the last two standAt calls add at most 0.07 s, so
  // this wait ends before 1.5 s and the next one after it.
  runFor(world, 1.4);
  EXPECT_TRUE(detector.activeSelf());
  runFor(world, 0.2);
  EXPECT_FALSE(detector.activeSelf());
  EXPECT_FALSE(wind.activeSelf());
  EXPECT_FALSE(anim.getBool("FlyDown"));
  EXPECT_FALSE(anim.getBool("Land"));
  EXPECT_FLOAT_EQ(anim.layerWeight(2), 0);
  EXPECT_FALSE(attacks.inPower);
}

TEST_F(FallHandlerTest, UntaggedSurfacesAndTheLastTwoUnitsChangeNothing) {
  // With the road gone, the untagged car is the one surface below the robot.
  world.destroy(road);
  makeGround("Car", "Untagged");
  standAt(30);
  EXPECT_FALSE(anim.getBool("FlyDown"));
  world.destroy(*world.findActiveObject("Car"));
  makeGround("Roof", "Buildings");
  standAt(2);  // exactly 2: nothing
  // Longer than the 1.5 s a landing takes, so a landing begun by mistake would have switched the
  // detector off by now.
  runFor(world, 2);
  EXPECT_FALSE(anim.getBool("Land"));
  EXPECT_TRUE(detector.activeSelf());
}

TEST_F(FallHandlerTest, SwitchingTheDetectorOffHidesTheWindAndFreesTheAttacks) {
  standAt(20);
  detector.setActive(false);
  // No frame runs after the switch, so the clean-up has to happen within setActive itself.
  EXPECT_FALSE(wind.activeSelf());
  EXPECT_FALSE(attacks.inPower);
}

TEST(DragonWingsSoundTest, OnlyThePlayersDragonIsHeard) {
  engine::World world{combatContent()};
  for (const bool isPlayer : {true, false}) {
    SceneObject& dragon = world.createObject(isPlayer ? "Player" : "Enemy");
    auto& wings = dragon.add<DragonWingsSound>();
    wings.source = &dragon.add<engine::AudioSource>();
    wings.clip = &world.assets().get<engine::AudioClip>("wings");
    wings.isPlayer = isPlayer;
    wings.WingsSound();
    wings.WingsSound();
  }
  // Four calls were made, two for each dragon, and the enemy's two stay silent.
  EXPECT_EQ(world.service<engine::AudioMixer>().countPlays("wings"), 2u);
}

}  // namespace
}  // namespace combat
