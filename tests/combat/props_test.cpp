/*
 * Exercises the smaller parts of the game world: pickups, deadly water, the enemy dragon's
 * distance check, wrecks, timed removal, the frame rate readout and floating texts. A common
 * fixture supplies the controller and a tagged player, and a derived one adds a pickup that has
 * already started. Contacts are raised as events, and timers are tested by running the world to
 * just before and just after they are due. Components that act on being enabled are built on
 * inactive objects, so that their fields are set before they run.
 */
#include <gtest/gtest.h>

#include "combat/destroy_objects.h"
#include "combat/destroyed_car.h"
#include "combat/disable_destroy_after_time.h"
#include "combat/fps.h"
#include "combat/pickup_item.h"
#include "combat/player_distance_check.h"
#include "combat/popping_text_controller.h"
#include "combat/water_mover.h"
#include "engine/audio/audio_mixer.h"
#include "engine/camera/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/widgets/panels.h"
#include "platform/waypoints/waypoint_mover.h"
#include "tests/combat/combat_world.h"

namespace combat {
namespace {

using engine::SceneObject;

struct PropsTest : testing::Test {
  engine::World world{combatContent()};
  gameplay::GameManager& game = addGame(world);
  SceneObject& player = makePlayer();

  SceneObject& makePlayer() {
    SceneObject& object = world.createObject("Robot");
    object.setTag("Player");
    return object;
  }
  // Counts by clip name across the whole world, whichever source played it.
  int plays(const char* clip) const {
    return static_cast<int>(world.service<engine::AudioMixer>().countPlays(clip));
  }
};

struct PickupTest : PropsTest {
  SceneObject& object = world.createObject("Pickup");
  engine::SphereCollider& trigger = object.add<engine::SphereCollider>();
  PickupItem& pickup = makePickup();

  PickupItem& makePickup() {
    trigger.isTrigger = true;
    object.add<engine::AudioSource>();
    auto& item = object.add<PickupItem>();
    item.pickupClip = &world.assets().get<engine::AudioClip>("pickup");
    item.unavailableClip = &world.assets().get<engine::AudioClip>("unavailable");
    // Lets the pickup start before a test raises the first contact.
    world.step();
    return item;
  }
};

TEST_F(PickupTest, AtFullHealthThePickupStaysUntilThePlayerIsHurt) {
  const engine::Ref<SceneObject> held(object);
  world.raiseTriggerEnter(object, player);
  EXPECT_EQ(plays("unavailable"), 1);
  EXPECT_TRUE(trigger.isEnabled());
  game.hp = 90;
  world.raiseTriggerEnter(object, player);
  EXPECT_FLOAT_EQ(game.hp, 100);  // capped at maxHealth
  EXPECT_EQ(plays("pickup"), 1);
  EXPECT_FALSE(trigger.isEnabled());  // cannot be taken twice
  runFor(world, 0.1);
  EXPECT_TRUE(held);
  // Removal falls between 0.1 and 0.2 s after the pickup. The disabled trigger covers that gap.
  runFor(world, 0.1);
  EXPECT_FALSE(held);
}

TEST_F(PickupTest, OnlyTheHealthKindReactsAndOnlyToThePlayer) {
  // At half health there is room to heal, so an unchanged value cannot be put down to the cap.
  game.hp = 50;
  SceneObject& other = world.createObject("Enemy");
  world.raiseTriggerEnter(object, other);
  // The first contact had the right kind but the wrong visitor; the second has the right visitor
  // but the wrong kind.
  pickup.type = PickupType::coin;
  world.raiseTriggerEnter(object, player);
  EXPECT_FLOAT_EQ(game.hp, 50);
  EXPECT_TRUE(trigger.isEnabled());
}

TEST_F(PropsTest, WaterScrollsItsTextureAndKills) {
  SceneObject& water = world.createObject("Water");
  auto& mover = water.add<WaterMover>();
  mover.mat = &world.assets().get<engine::Material>("water");
  mover.Animate();
  EXPECT_FLOAT_EQ(mover.mat->mainTextureOffset.y, 0.1f);
  // One call adds 0.1, which passes kWrap by 0.05. Both coordinates then return to 0, including
  // the 0.5 set for x.
  mover.mat->mainTextureOffset = {0.5f, WaterMover::kWrap - 0.05f};
  mover.Animate();
  EXPECT_EQ(mover.mat->mainTextureOffset, glm::vec2(0.0f));
  mover.mat->mainTextureOffset = glm::vec2(0.0f);
  world.step();
  runFor(world, 0.1);  // a call every 0.01 s
  // Ten calls of 0.1 in 0.1 s make about 1.0. The tolerance allows two calls more or fewer,
  // because calls are spread over whole frames.
  EXPECT_NEAR(mover.mat->mainTextureOffset.y, 1.0f, 0.21f);
  world.raiseTriggerEnter(water, player);
  EXPECT_FLOAT_EQ(game.hp, 100 - WaterMover::kDeadlyDamage);
  EXPECT_TRUE(game.gameOver);
}

TEST_F(PropsTest, AnEnemyDragonStopsNearThePlayersDragonAndStaysStopped) {
  SceneObject& enemy = world.createObject("EnemyDragon");
  auto& mover = enemy.add<platform::WaypointMover>();
  auto& check = enemy.add<PlayerDistanceCheck>();
  game.currentPlayer = &player;
  world.step();
  player.setPosition({0, 0, 50});  // equal counts as within
  game.playerState = gameplay::MyPlayerState::Dragon;
  world.step();
  EXPECT_FLOAT_EQ(check.playerDistance, 50);
  EXPECT_FALSE(mover.isEnabled());
  // The player is straight ahead on the z axis, so a forward z close to 1 means that the dragon
  // faces it.
  EXPECT_NEAR(enemy.forward().z, 1.0f, 1e-4);
  game.playerState = gameplay::MyPlayerState::Walk;
  player.setPosition({0, 0, 200});
  // The player is now 200 units away but no longer a dragon, so the distance is not acted on and
  // the mover stays off. Returning to the Dragon state restarts it.
  world.step();
  EXPECT_FALSE(mover.isEnabled());
  game.playerState = gameplay::MyPlayerState::Dragon;
  world.step();
  EXPECT_TRUE(mover.isEnabled());
}

TEST_F(PropsTest, AWreckBurstsOnlyNearTheFixedPoint) {
  // The burst has a fixed centre in the world and does not follow the wreck: the first position is
  // within its reach and the origin is not.
  for (const glm::vec3 at : {glm::vec3(100, 30, 100), glm::vec3(0, 0, 0)}) {
    SceneObject& wreck = world.createObject("Wreck");
    // Kept inactive until the door, its body and the position are in place, since the burst
    // belongs to the moment of enabling.
    wreck.setActive(false);
    SceneObject& door = world.createObject("Door", &wreck);
    door.add<engine::BoxCollider>();
    auto& body = door.add<engine::RigidBody>();
    // Without gravity the burst is the one source of speed, so the downward check below cannot
    // pass through mere falling.
    body.useGravity = false;
    wreck.setPosition(at);
    wreck.add<DestroyedCar>();
    wreck.setActive(true);
    steps(world, 3);
    const bool inReach = at.x > 50;
    EXPECT_EQ(glm::length(body.velocity()) > 1.0f, inReach) << at.x;
    if (inReach) {
      EXPECT_LT(body.velocity().y, 0.0f);  // pushed away from above
    }
  }
}

TEST_F(PropsTest, TimedDisappearanceDestroysOrDeactivatesOnEachEnable) {
  auto timed = [&](const char* name, DisableType type) -> SceneObject& {
    SceneObject& object = world.createObject(name);
    // The wait begins on enabling, so type and life have to be set while the object is inactive.
    object.setActive(false);
    auto& timer = object.add<DisableDestroyAfterTime>();
    timer.type = type;
    timer.life = 1;
    object.setActive(true);
    return object;
  };
  const engine::Ref<SceneObject> debris(timed("Debris", DisableType::destroy));
  SceneObject& effect = timed("Effect", DisableType::disable);
  SceneObject& smoke = world.createObject("Smoke");
  smoke.setActive(false);
  smoke.add<DestroyObjects>().timeToDestroy = 2;
  smoke.setActive(true);
  const engine::Ref<SceneObject> smokeHeld(smoke);
  runFor(world, 0.9);
  EXPECT_TRUE(debris);
  EXPECT_TRUE(effect.activeSelf());
  runFor(world, 0.2);
  EXPECT_FALSE(debris);
  EXPECT_FALSE(effect.activeSelf());
  effect.setActive(true);  // a new wait
  runFor(world, 0.9);
  EXPECT_TRUE(effect.activeSelf());
  EXPECT_TRUE(smokeHeld);
  // The effect was enabled again at 1.1 s and so ends at about 2.1 s, while the smoke's single
  // wait of 2 s has also run out. Both fall inside this last step.
  runFor(world, 0.2);
  EXPECT_FALSE(effect.activeSelf());
  EXPECT_FALSE(smokeHeld);
}

TEST_F(PropsTest, TheFrameRateReadoutsColourFollowsItsThresholds) {
  SceneObject& label = world.createObject("FPS");
  auto& text = label.add<engine::TextLabel>();
  auto& fps = label.add<FPS>();
  world.step();
  EXPECT_EQ(world.app().targetFrameRate(), FPS::kTargetFrameRate);
  // The rows sit on both sides of each threshold: red below 30, yellow from 30 to 50, green from
  // 51.
  const std::pair<int, engine::Color> cases[] = {
      {29, {1, 0, 0, 1}}, {30, {1, 1, 0, 1}}, {50, {1, 1, 0, 1}}, {51, {0, 1, 0, 1}}};
  for (const auto& [frames, colour] : cases) {
    // Stands in for a second's worth of counted frames; UpdateFPS shows the number and sets the
    // counter back to 0.
    fps.frames = frames;
    fps.UpdateFPS();
    EXPECT_EQ(text.color, colour) << frames;
    EXPECT_EQ(text.text, "FPS: " + std::to_string(frames));
    EXPECT_EQ(fps.frames, 0);
  }
  runFor(world, 2.0);  // at 60 frames a second, once a second
  EXPECT_EQ(text.text, "FPS: 60");
}

TEST_F(PropsTest, AFloatingTextShowsOverItsPlaceAndGoesWithItsClip) {
  SceneObject& canvas = world.createObject("Canvas");
  canvas.add<engine::Canvas>();
  SceneObject& camera = world.createObject("Camera");
  // The main camera is looked up by this tag, and the text needs it to turn a place in the world
  // into a screen position.
  camera.setTag(engine::Camera::kMainTag);
  camera.add<engine::Camera>();
  SceneObject& place = world.createObject("Place");
  place.setPosition({0, 0, 10});
  PoppingTextController::Createfloatingtext(world, "+25", &place);  // not initialised: none
  EXPECT_EQ(canvas.childCount(), 0u);
  PoppingTextController::Initialize(world);
  PoppingTextController::Createfloatingtext(world, "+25", &place);
  ASSERT_EQ(canvas.childCount(), 1u);
  SceneObject& popup = *canvas.child(0);
  const engine::Ref<SceneObject> popupHeld(popup);
  // The place lies straight ahead of the camera, so it projects to the middle of a 1920 by 1080
  // screen. Depth is dropped and z becomes 0.
  EXPECT_NEAR(popup.position().x, 960, 1e-2);
  EXPECT_NEAR(popup.position().y, 540, 1e-2);
  EXPECT_FLOAT_EQ(popup.position().z, 0);
  const auto& floating = *popup.find<FloatingText>();
  ASSERT_TRUE(floating.pointPopuptext);
  EXPECT_EQ(floating.pointPopuptext->text, "+25");
  // Waiting 1.4 s and then 0.2 s more puts the end of the clip between the two checks.
  runFor(world, 1.4);
  EXPECT_TRUE(popupHeld);
  runFor(world, 0.2);
  EXPECT_FALSE(popupHeld);
}

}  // namespace
}  // namespace combat
