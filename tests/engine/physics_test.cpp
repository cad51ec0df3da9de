/*
 * Checks the Bullet-backed physics layer from outside: a test builds a small scene of colliders
 * and bodies, steps the world or queries the physics world directly, and compares poses, hits and
 * counts with numbers worked out by hand. Contacts are heard by probes that write into one journal
 * per scene, so the order of its lines is the order in which the hooks ran. A transform or size
 * changed on a collider that is already known reaches the queries only with a step or
 * syncTransforms, while enabling, disabling and destroying count at once. The last scene test
 * drives random operations against a simple model of what the physics world should hold.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/reflect/registry.h"
#include "tests/engine/probe.h"

namespace engine {
namespace {

using enginetest::only;
using enginetest::Probe;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// A layer's number, not a mask: the mask that picks it alone is 1u << 8 = 256.
constexpr int kLayerEnemy = 8;

// The service is added on the first call and found again on later ones, so a test can call this as
// often as it likes for one world.
PhysicsWorld& physicsOf(World& world) {
  if (!world.findService<PhysicsWorld>()) world.addService<PhysicsWorld>(world);
  return world.service<PhysicsWorld>();
}

// How much time a frame covers is up to the world's clock. The tests count on 60 frames a second
// unless they set 0.02 s themselves, which makes a frame exactly one fixed step and the expected
// numbers exact.
void steps(World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.step();
}

// An object at the position with a collider of the kind.
template <typename Shape>
Shape& makeCollider(World& world, const std::string& name, glm::vec3 position, bool trigger,
                    int layer) {
  SceneObject& o = world.createObject(name);
  // The pose and layer come before the collider, which enters physics where its object then
  // stands. The trigger flag and the sizes are written after it is added, and many tests query
  // straight away without a sync, so they rely on a new collider's fields being read no earlier
  // than the first query.
  o.setPosition(position);
  o.setLayer(layer);
  auto& shape = o.add<Shape>();
  shape.isTrigger = trigger;
  return shape;
}

SceneObject& makeBox(World& world, const std::string& name, glm::vec3 position, glm::vec3 size,
                     bool trigger = false, int layer = 0) {
  auto& box = makeCollider<BoxCollider>(world, name, position, trigger, layer);
  // Full edge lengths, not the half extents Bullet uses: a 1 m box centred at x = 5 has its near
  // face at 4.5.
  box.size = size;
  return box.sceneObject();
}

SceneObject& makeSphere(World& world, const std::string& name, glm::vec3 position, float radius,
                        bool trigger = false, int layer = 0) {
  auto& sphere = makeCollider<SphereCollider>(world, name, position, trigger, layer);
  sphere.radius = radius;
  return sphere.sceneObject();
}

// The ground: a static 40 x 1 x 40 box whose top is at y = 0.
SceneObject& makeGround(World& world) {
  // It gets no RigidBody, so it is static, and in the stats it counts as a collider but not as a
  // body.
  return makeBox(world, "Ground", {0, -0.5f, 0}, {40, 1, 40});
}

// The label stands for the listener and the name after the verb for what it met: "ball collide
// Ground" is the ball's side of the contact, "ground collide Ball" the ground's. An object without
// a probe leaves no line, though its partner may.
Probe& listen(SceneObject& o, std::vector<std::string>& journal, const std::string& label) {
  auto& probe = o.add<Probe>();
  probe.journal = &journal;
  probe.label = label;
  return probe;
}

// Keeps the order of the lines, so matching the result with ElementsAre checks the order of the
// calls as well. Other things a probe writes are dropped.
std::vector<std::string> contacts(const std::vector<std::string>& journal) {
  std::vector<std::string> out;
  for (const auto& line : journal) {
    if (line.find(" collide ") != std::string::npos ||
        line.find(" trigger ") != std::string::npos) {
      out.push_back(line);
    }
  }
  return out;
}

// A world with physics, and a journal of what its probes hear.
struct Scene {
  World world;
  // Bound from world, so it has to be declared after it: members are initialised in the order of
  // their declaration.
  PhysicsWorld& physics = physicsOf(world);
  std::vector<std::string> journal;

  // A 0.5 m ball named Ball with a dynamic body, heard as "ball" in the journal.
  SceneObject& listenedBall(glm::vec3 position) {
    SceneObject& ball = makeSphere(world, "Ball", position, 0.5f);
    ball.add<RigidBody>();
    listen(ball, journal, "ball");
    return ball;
  }
};

// Protected inheritance lets the test bodies use world, physics and journal as their own, and each
// test gets a new set. The aliases below all name this one class; they differ only in the suite
// name under which a test is reported and filtered.
class PhysicsScene : public ::testing::Test, protected Scene {};
using PhysicsContacts = PhysicsScene;
using PhysicsTriggers = PhysicsScene;
using PhysicsEnabled = PhysicsScene;
using PhysicsRaycast = PhysicsScene;
using PhysicsOverlapSphere = PhysicsScene;
using PhysicsExplosion = PhysicsScene;
using PhysicsBodies = PhysicsScene;
using PhysicsStep = PhysicsScene;
using PhysicsSync = PhysicsScene;
using PhysicsRecords = PhysicsScene;

// Destroys its object when it collides.
class DestroyOnContact final : public Component {
  MECHSHIFT_TYPE(DestroyOnContact);

 public:
  int hits = 0;

 protected:
  // Destroys its own object from inside the hook, while the contacts of the step are still being
  // handed out. The other side of the pair may have been told already or may come after.
  void onCollisionEnter(SceneObject& /*other*/) override {
    ++hits;
    world().destroy(sceneObject());
  }
};
void DestroyOnContact::reflect(Reflect<DestroyOnContact>& /*r*/) {}

// --- contacts

TEST_F(PhysicsContacts, ASphereFallingOnABoxEntersOnceOnBothSides) {
  listen(makeGround(world), journal, "ground");
  SceneObject& ball = listenedBall({0, 3, 0});
  auto& body = *ball.find<RigidBody>();

  // The centre falls from 3 to 0.5, which takes sqrt(2 * 2.5 / 9.81) = 0.71 s. Which side hears
  // first is left open here, hence the unordered match.
  steps(world, 120);  // 2 s: it landed after about 0.7 s
  EXPECT_THAT(contacts(journal),
              UnorderedElementsAre("ground collide Ball", "ball collide Ground"));
  EXPECT_NEAR(ball.position().y, 0.5f, 0.02f);

  // A contact that lasts must not count as new, neither while the ball rests nor when it falls
  // asleep, so the journal stays at one line a side.
  steps(world, 300);  // resting, then sleeping: no new enter
  EXPECT_EQ(contacts(journal).size(), 2u);
  EXPECT_TRUE(body.isSleeping());
  EXPECT_NEAR(ball.position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsContacts, ABodyLiftedAndDroppedEntersAgain) {
  makeGround(world);
  SceneObject& ball = listenedBall({0, 2, 0});
  steps(world, 120);
  ASSERT_THAT(contacts(journal), ElementsAre("ball collide Ground"));

  // The jump ends the old contact without the ball ever bouncing off, so the next landing, 1.5 m
  // and about 0.55 s later, has to count as a new one. The ground has no probe, so only the ball's
  // lines appear.
  ball.setPosition({3, 2, 0});  // game code moves it: it falls again from there
  steps(world, 120);
  EXPECT_THAT(contacts(journal), ElementsAre("ball collide Ground", "ball collide Ground"));
  EXPECT_NEAR(ball.position().x, 3.0f, 0.01f);
}

TEST_F(PhysicsContacts, TwoDynamicBodiesBothHearTheirCollision) {
  makeGround(world);
  SceneObject& low = makeSphere(world, "Low", {0, 0.5f, 0}, 0.5f);
  low.add<RigidBody>();
  listen(low, journal, "low");
  SceneObject& high = makeBox(world, "High", {0, 3, 0}, {1, 1, 1});
  high.add<RigidBody>();
  listen(high, journal, "high");
  steps(world, 120);
  // Labels are in lower case and names begin with a capital, so filtering by "High" keeps what
  // others heard about High and not what High heard itself. Lines about the ground, which either
  // body may touch too, drop out.
  EXPECT_THAT(only(contacts(journal), "High"), ElementsAre("low collide High"));
  EXPECT_THAT(only(contacts(journal), "Low"), ElementsAre("high collide Low"));
}

TEST_F(PhysicsContacts, StaticAndKinematicCollidersReportNothingToEachOther) {
  listen(makeGround(world), journal, "ground");
  listen(makeBox(world, "Crate", {0, 0, 0}, {1, 1, 1}), journal, "crate");  // sunk in the ground
  SceneObject& lift = makeBox(world, "Lift", {2, 0, 0}, {1, 1, 1});
  lift.add<RigidBody>().setKinematic(true);
  listen(lift, journal, "lift");
  steps(world, 30);
  // The lift now spans x from 0 to 1 and the crate from -0.5 to 0.5, and both are sunk in the
  // ground from the start. Three overlapping pairs, yet none has a dynamic body in it, so none is
  // reported.
  lift.setPosition({0.5f, 0, 0});  // into the crate
  steps(world, 30);
  EXPECT_THAT(contacts(journal), IsEmpty());
  EXPECT_EQ(lift.position(), glm::vec3(0.5f, 0, 0));  // kinematic: nothing pushes it
}

TEST_F(PhysicsContacts, ACollisionPairPerColliderOfABody) {
  makeGround(world);
  SceneObject& cart = world.createObject("Cart");
  cart.setPosition({0, 1, 0});
  // Contacts are counted per pair of colliders, not per pair of objects: two boxes of one body
  // landing on one ground give the cart two lines.
  cart.add<BoxCollider>().center = {-1, 0, 0};
  cart.add<BoxCollider>().center = {1, 0, 0};
  cart.add<RigidBody>();
  listen(cart, journal, "cart");
  steps(world, 90);
  EXPECT_THAT(contacts(journal), ElementsAre("cart collide Ground", "cart collide Ground"));
  EXPECT_NEAR(cart.position().y, 0.5f, 0.02f);  // both boxes rest on the ground
}

TEST_F(PhysicsContacts, DestroyingAnObjectInItsEnterHookIsSafe) {
  listen(makeGround(world), journal, "ground");
  SceneObject& ball = makeSphere(world, "Ball", {0, 2, 0}, 0.5f);
  ball.add<RigidBody>();
  auto& destroyer = ball.add<DestroyOnContact>();
  EXPECT_EQ(destroyer.hits, 0);
  // A Ref turns false once its object is gone, so it can be asked after the steps. The plain
  // references ball and destroyer can't be, which is why hits is read before stepping.
  const Ref<SceneObject> ref(ball);
  steps(world, 120);
  EXPECT_FALSE(ref);
  EXPECT_THAT(contacts(journal), ElementsAre("ground collide Ball"));  // the ground heard it first
  // Both the ball's body and its sphere must have left physics; the one collider that remains is
  // the ground's.
  EXPECT_EQ(physicsOf(world).stats().bodies, 0);
  EXPECT_EQ(physicsOf(world).stats().colliders, 1);
}

// --- triggers

TEST_F(PhysicsTriggers, ABodyFallingThroughATriggerEntersItOnce) {
  listen(makeGround(world), journal, "ground");
  listen(makeBox(world, "Zone", {0, 3, 0}, {4, 1, 4}, /*trigger=*/true), journal, "zone");
  SceneObject& ball = listenedBall({0, 6, 0});
  // The ball's lowest point starts at 5.5: it meets the zone's top at 3.5 after about 0.64 s and
  // the ground after about 1.06 s. Within each pair the object made first is expected to hear
  // first.
  steps(world, 180);
  EXPECT_THAT(contacts(journal),
              ElementsAre("zone trigger Ball", "ball trigger Zone",  // on the way down
                          "ground collide Ball", "ball collide Ground"));
  EXPECT_NEAR(ball.position().y, 0.5f, 0.02f);  // it passed through the trigger
}

TEST_F(PhysicsTriggers, TriggersDoNotReportStaticColliders) {
  listen(makeGround(world), journal, "ground");
  // The zone reaches from y = -2 to 2, deep into the ground, but neither of them moves, and a pair
  // of static colliders reports nothing.
  listen(makeBox(world, "Zone", {0, 0, 0}, {4, 4, 4}, /*trigger=*/true), journal, "zone");
  steps(world, 30);
  EXPECT_THAT(contacts(journal), IsEmpty());
}

TEST_F(PhysicsTriggers, AKinematicBodyEntersAStaticTrigger) {
  listen(makeBox(world, "Zone", {0, 0, 0}, {2, 2, 2}, /*trigger=*/true), journal, "zone");
  SceneObject& car = makeBox(world, "Car", {-5, 0, 0}, {1, 1, 1});
  car.add<RigidBody>().setKinematic(true);
  listen(car, journal, "car");
  // The car's front starts 3.5 m short of the zone's face, so it touches after about 35 moves, is
  // clear again after about 65 and ends at x = 5. The whole passage gives one enter a side.
  for (int i = 0; i < 100; ++i) {
    car.setPosition(car.position() + glm::vec3(0.1f, 0, 0));
    world.step();
  }
  EXPECT_THAT(contacts(journal), ElementsAre("zone trigger Car", "car trigger Zone"));
}

TEST_F(PhysicsTriggers, ATriggerOnABodyReportsWhatItTouchesAndPushesNothing) {
  makeGround(world);
  listen(makeBox(world, "Pickup", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}), journal, "pickup");
  SceneObject& robot = makeSphere(world, "Robot", {0, 3, 0}, 0.5f);
  // Both spheres share the robot's centre. The trigger's lowest point starts at 1.5 and the solid
  // one's at 2.5, so the trigger meets the pickup's top at 0.5 after 1 m of fall and the ground
  // after 1.5 m, while the solid sphere lands only after 2 m.
  auto& sense = robot.add<SphereCollider>();
  sense.radius = 1.5f;
  sense.isTrigger = true;
  auto& body = robot.add<RigidBody>();
  listen(robot, journal, "robot");
  // The body was added after both colliders, and they belong to it at once, with no step in
  // between.
  EXPECT_EQ(sense.attachedBody(), &body);
  steps(world, 120);
  // The trigger reaches the pickup (and the ground) before the solid sphere lands on the pickup.
  const auto seen = contacts(journal);
  EXPECT_THAT(
      only(seen, "trigger"),
      UnorderedElementsAre("robot trigger Ground", "robot trigger Pickup", "pickup trigger Robot"));
  EXPECT_THAT(only(seen, "collide Pickup"), ElementsAre("robot collide Pickup"));
}

// --- enabled flags

TEST_F(PhysicsEnabled, ADisabledColliderMakesNoContacts) {
  listen(makeGround(world), journal, "ground");
  SceneObject& ball = makeSphere(world, "Ball", {0, 2, 0}, 0.5f);
  ball.find<SphereCollider>()->setEnabled(false);
  ball.add<RigidBody>();
  listen(ball, journal, "ball");
  // 1.5 s of free fall is 0.5 * 9.81 * 1.5^2 = 11 m, from 2 down to about -9. The limit of -5
  // below leaves room for the exact count of steps while ruling out any landing.
  steps(world, 90);
  EXPECT_THAT(contacts(journal), IsEmpty());
  EXPECT_LT(ball.position().y, -5.0f);  // a body without colliders falls through everything
}

TEST_F(PhysicsEnabled, ADisabledOrInactiveGroundIsNotThere) {
  for (const bool deactivate : {false, true}) {
    Scene scene;  // a world of its own for each case
    // These two names hide the fixture's own members, so everything below acts on the scene of
    // this case.
    World& world = scene.world;
    std::vector<std::string>& journal = scene.journal;
    SceneObject& ground = makeGround(world);
    listen(ground, journal, "ground");
    if (deactivate) {
      ground.setActive(false);
    } else {
      ground.find<BoxCollider>()->setEnabled(false);
    }
    SceneObject& ball = scene.listenedBall({0, 2, 0});
    EXPECT_FALSE(physicsOf(world)
                     .raycast({0, 5, 0}, {0, -1, 0}, 10, kAllLayers, TriggerQuery::Collide)
                     .has_value() &&
                 physicsOf(world).raycast({0, 5, 0}, {0, -1, 0}, 10)->object == &ground);
    steps(world, 90);
    EXPECT_THAT(contacts(journal), IsEmpty()) << deactivate;
    EXPECT_LT(ball.position().y, -5.0f) << deactivate;
  }
}

TEST_F(PhysicsEnabled, ReenablingAColliderPutsItBack) {
  SceneObject& wall = makeBox(world, "Wall", {5, 0, 0}, {1, 4, 4});
  auto& box = *wall.find<BoxCollider>();
  // Neither a step nor a sync follows: turning a collider off or on, and destroying its object
  // further down, must show in the very next query and in the stats.
  box.setEnabled(false);
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {1, 0, 0}, 100));
  EXPECT_THAT(physics.overlapSphere({5, 0, 0}, 1), IsEmpty());
  box.setEnabled(true);
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {1, 0, 0}, 100));
  EXPECT_EQ(physics.raycast({0, 0, 0}, {1, 0, 0}, 100)->collider, &box);
  EXPECT_THAT(physics.overlapSphere({5, 0, 0}, 1), ElementsAre(&box));
  EXPECT_EQ(physics.stats().colliders, 1);
  world.destroy(wall);
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {1, 0, 0}, 100));
  EXPECT_EQ(physics.stats().colliders, 0);
}

// --- ray casts

TEST_F(PhysicsRaycast, HitsTheNearestColliderThatTheMaskAndTriggerRuleLetThrough) {
  // Along +X from the origin, faces at 1.5 (ignore-raycast layer), 2.5 (trigger), 4.5, 9 (a
  // sphere) and 14.5 (enemy layer).
  makeBox(world, "Hidden", {2, 0, 0}, {1, 1, 1}, false, kIgnoreRaycastLayer);
  makeBox(world, "Zone", {3, 0, 0}, {1, 1, 1}, /*trigger=*/true);
  makeBox(world, "Crate", {5, 0, 0}, {1, 1, 1});
  makeSphere(world, "Ball", {10, 0, 0}, 1.0f);
  makeBox(world, "Enemy", {15, 0, 0}, {1, 1, 1}, false, kLayerEnemy);
  // The rows drop one obstacle after another. The default mask passes over Hidden, so Zone at 2.5
  // comes first; ignoring triggers leaves Crate at 4.5, which the lengths 4.4 and 4.6 bracket.
  // Taking layer 0 out of the mask removes Zone, Crate and Ball together and leaves Enemy. An
  // infinite length is allowed, while a zero direction or a zero length is simply a miss.
  const struct {
    glm::vec3 direction;
    float maxDistance;
    LayerMask mask;
    TriggerQuery triggers;
    const char* object;  // null: no hit
    float distance;
  } cases[] = {
      {{1, 0, 0}, 100, kDefaultRaycastLayers, TriggerQuery::Collide, "Zone", 2.5f},
      {{1, 0, 0}, 100, kDefaultRaycastLayers, TriggerQuery::Ignore, "Crate", 4.5f},
      {{1, 0, 0}, 100, kAllLayers, TriggerQuery::Collide, "Hidden", 1.5f},
      {{3, 0, 0}, 100, kAllLayers, TriggerQuery::Collide, "Hidden", 1.5f},  // not unit length
      {{1, 0, 0}, 4.4f, kDefaultRaycastLayers, TriggerQuery::Ignore, nullptr, 0},
      {{1, 0, 0}, 4.6f, kDefaultRaycastLayers, TriggerQuery::Ignore, "Crate", 4.5f},
      {{1, 0, 0}, 100, 1u << kLayerEnemy, TriggerQuery::Collide, "Enemy", 14.5f},
      {{1, 0, 0}, 14.4f, 1u << kLayerEnemy, TriggerQuery::Collide, nullptr, 0},
      {{1, 0, 0}, 100, kDefaultRaycastLayers & ~(1u << 0), TriggerQuery::Collide, "Enemy", 14.5f},
      {{1, 0, 0}, INFINITY, 1u << kLayerEnemy, TriggerQuery::Collide, "Enemy", 14.5f},
      {{-1, 0, 0}, 100, kAllLayers, TriggerQuery::Collide, nullptr, 0},
      {{0, 0, 0}, 100, kAllLayers, TriggerQuery::Collide, nullptr, 0},
      {{1, 0, 0}, 0, kAllLayers, TriggerQuery::Collide, nullptr, 0},
  };
  for (const auto& c : cases) {
    const auto hit = physics.raycast({0, 0, 0}, c.direction, c.maxDistance, c.mask, c.triggers);
    SCOPED_TRACE(std::string(c.object ? c.object : "miss") + " max " +
                 std::to_string(c.maxDistance));
    if (c.object == nullptr) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), c.object);
    // The object in a hit is the one that owns the collider in it, so callers may use either.
    EXPECT_EQ(&hit->collider->sceneObject(), hit->object);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    // The ray starts at the origin and runs along +X, so x at the hit equals the distance. Normals
    // point out of the shape, back towards the ray's start.
    EXPECT_NEAR(hit->point.x, c.distance, 1e-3f);
    EXPECT_NEAR(glm::length(hit->normal - glm::vec3(-1, 0, 0)), 0.0f, 1e-3f);
  }
}

TEST_F(PhysicsRaycast, ReportsPointAndNormalOnEachShape) {
  makeSphere(world, "Ball", {0, 0, 0}, 1.0f);
  SceneObject& pill = world.createObject("Pill");
  pill.setPosition({10, 0, 0});
  pill.add<CapsuleCollider>();  // radius 0.5, height 2: top at y = 1
  SceneObject& floor = world.createObject("Floor");
  floor.setPosition({0, -10, 0});
  floor.add<PlaneCollider>();
  SceneObject& tilted = makeBox(world, "Tilted", {20, 0, 0}, {2, 2, 2});
  // Turned 45 degrees about Z, a box of half size 1 stands on an edge, and its opposite edge is
  // sqrt(1 + 1) = 1.414 above the centre.
  tilted.setEulerAngles({0, 0, 45});
  physics.syncTransforms();  // the rotation came after the collider entered

  auto hit = physics.raycast({0, 5, 0}, {0, -1, 0}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Ball");
  EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
  EXPECT_NEAR(glm::length(hit->normal - glm::vec3(0, 1, 0)), 0.0f, 1e-3f);

  hit = physics.raycast({10, 5, 0}, {0, -1, 0}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Pill");
  EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);

  // At x = 5 the ray passes clear of the ball, which ends at 1, and of the pill, which begins at
  // 9.5, and goes on to the plane: 5 + 10 = 15 m.
  hit = physics.raycast({5, 5, 0}, {0, -1, 0}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Floor");
  EXPECT_NEAR(hit->distance, 15.0f, 1e-3f);
  EXPECT_NEAR(glm::length(hit->normal - glm::vec3(0, 1, 0)), 0.0f, 1e-3f);

  hit = physics.raycast({20, 5, 0}, {0, -1, 0}, 100);  // onto the top edge of a box on its edge
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Tilted");
  EXPECT_NEAR(hit->point.y, std::sqrt(2.0f), 1e-3f);  // exact edges, not rounded by margins
}

TEST_F(PhysicsRaycast, TestsTheExactShapes) {
  makeSphere(world, "Ball", {0, 0, 10}, 1.0f);
  // Passing 5 cm outside the ball (Bullet's own ray test reports such near misses as hits).
  EXPECT_FALSE(physics.raycast({1.05f, 0, 0}, {0, 0, 1}, 100));
  // At 0.95 m off the axis the sphere's surface is sqrt(1 - 0.9025) = 0.312 m before its centre
  // plane, so the ray meets it at about 9.688 m.
  EXPECT_NEAR(physics.raycast({0.95f, 0, 0}, {0, 0, 1}, 100)->distance,
              10.0f - std::sqrt(1.0f - 0.95f * 0.95f), 1e-4f);

  SceneObject& pill = world.createObject("Pill");
  pill.setPosition({10, 0, 0});
  pill.add<CapsuleCollider>();  // radius 0.5, straight part from y -0.5 to 0.5
  // A height of 0.3 is within the straight part, so the side is met at the full radius: 10 - 0.5 -
  // 5 = 4.5 m, with a level normal.
  auto side = physics.raycast({5, 0.3f, 0}, {1, 0, 0}, 100);
  ASSERT_TRUE(side);
  EXPECT_NEAR(side->distance, 4.5f, 1e-4f);
  EXPECT_NEAR(glm::length(side->normal - glm::vec3(-1, 0, 0)), 0.0f, 1e-4f);
  // 0.3 m off the axis the rounded cap is lower than its top: its centre at 0.5 plus sqrt(0.25 -
  // 0.09) = 0.4 gives y = 0.9, not 1.
  auto cap = physics.raycast({10.3f, 5, 0}, {0, -1, 0}, 100);
  ASSERT_TRUE(cap);
  EXPECT_NEAR(cap->point.y, 0.5f + std::sqrt(0.25f - 0.09f), 1e-4f);
  EXPECT_FALSE(physics.raycast({10, 0.9f, 0}, {1, 0, 0}, 100));  // starts inside the top cap

  SceneObject& floor = world.createObject("Floor");
  floor.setPosition({0, -10, 0});
  floor.add<PlaneCollider>();
  EXPECT_FALSE(physics.raycast({50, -20, 0}, {0, 1, 0}, 100));  // from below: inside
  EXPECT_FALSE(physics.raycast({50, -5, 0}, {0, 1, 0}, 100));   // going away
  // The distance is in metres along the ray, not in multiples of the direction given, whose length
  // is sqrt(2). The ray drops 5 m and advances 5 m, so it covers 7.07.
  EXPECT_NEAR(physics.raycast({50, -5, 0}, {1, -1, 0}, 100)->distance, 5 * std::sqrt(2.0f), 1e-4f);
}

TEST_F(PhysicsRaycast, SkipsTheColliderItStartsIn) {
  makeSphere(world, "Ball", {0, 0, 0}, 1.0f);
  makeBox(world, "Crate", {0, 0, 0}, {1, 1, 1});
  makeBox(world, "Wall", {5, 0, 0}, {1, 4, 4});
  // The origin is inside both the ball and the crate. Neither is reported, not even for the face
  // where the ray leaves it, so the first hit is the wall's near face at 5 - 0.5.
  const auto hit = physics.raycast({0, 0, 0}, {1, 0, 0}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Wall");
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

TEST_F(PhysicsRaycast, FindsEachColliderOfABody) {
  SceneObject& cart = world.createObject("Cart");
  auto& left = cart.add<BoxCollider>();
  left.center = {-2, 0, 0};
  auto& right = cart.add<SphereCollider>();
  right.center = {2, 0, 0};
  cart.add<RigidBody>().useGravity = false;
  // Both shapes at their default sizes reach 0.5 m up, so both rays travel 4.5 m. The object is
  // the same for both, so only the collider tells the parts apart; the ray at x = 0 goes through
  // the gap between them.
  auto hit = physics.raycast({-2, 5, 0}, {0, -1, 0}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &left);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  hit = physics.raycast({2, 5, 0}, {0, -1, 0}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &right);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_FALSE(physics.raycast({0, 5, 0}, {0, -1, 0}, 100));
}

TEST_F(PhysicsRaycast, ShapesFollowTheObjectsScale) {
  SceneObject& ball = makeSphere(world, "Ball", {10, 0, 0}, 1.0f);
  // A sphere can't be stretched unevenly, so the largest factor counts: 1 * 2 = 2 m of radius, and
  // the near side is at 10 - 2 = 8.
  ball.setLocalScale({2, 0.5f, 1});  // the largest axis scales the radius
  physics.syncTransforms();
  EXPECT_NEAR(physics.raycast({0, 0, 0}, {1, 0, 0}, 100)->distance, 8.0f, 1e-3f);

  // Writing the field alone tells physics nothing, as the unchanged 8 m shows. After the sync the
  // radius is 0.5 * 2 = 1, and the distance 9.
  ball.find<SphereCollider>()->radius = 0.5f;
  EXPECT_NEAR(physics.raycast({0, 0, 0}, {1, 0, 0}, 100)->distance, 8.0f, 1e-3f);  // not synced
  physics.syncTransforms();
  EXPECT_NEAR(physics.raycast({0, 0, 0}, {1, 0, 0}, 100)->distance, 9.0f, 1e-3f);

  SceneObject& parent = world.createObject("Parent");
  parent.setLocalScale({3, 3, 3});
  SceneObject& crate = world.createObject("Crate", &parent);
  // This sets the position in the world, so the parent's scale of 3 leaves the crate at y = 10 and
  // not at 30. The scale does apply to the box's centre and size below.
  crate.setPosition({0, 10, 0});
  auto& box = crate.add<BoxCollider>();  // 1 m box, 3 m in the world
  box.center = {0, 0, 1};                // 3 m along +Z in the world
  physics.syncTransforms();
  const auto hit = physics.raycast({0, 10, -10}, {0, 0, 1}, 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &box);
  EXPECT_NEAR(hit->distance, 10.0f + 3.0f - 1.5f, 1e-3f);
}

// --- overlap sphere

TEST_F(PhysicsOverlapSphere, OneEntryPerCollider) {
  SceneObject& enemy = world.createObject("Enemy");
  enemy.setPosition({3, 0, 0});
  enemy.setLayer(kLayerEnemy);
  auto& torso = enemy.add<BoxCollider>();
  auto& head = enemy.add<SphereCollider>();
  head.center = {0, 1, 0};
  SceneObject& runner = world.createObject("Runner");
  runner.setPosition({-3, 0, 0});
  auto& legs = runner.add<CapsuleCollider>();
  auto& arms = runner.add<BoxCollider>();
  arms.center = {0, 0.5f, 0};
  runner.add<RigidBody>().useGravity = false;
  auto& far = *makeSphere(world, "Far", {30, 0, 0}, 1).find<SphereCollider>();
  auto& zone = *makeBox(world, "Zone", {0, 0, 3}, {1, 1, 1}, true).find<BoxCollider>();
  auto& hidden = *makeBox(world, "Hidden", {0, 0, -3}, {1, 1, 1}, false, kIgnoreRaycastLayer)
                      .find<BoxCollider>();

  // The list is expected in the order in which the colliders were added. Gaining a body afterwards
  // must not move the runner's legs and arms to the end.
  EXPECT_THAT(physics.overlapSphere({0, 0, 0}, 5), ElementsAre(&torso, &head, &legs, &arms, &zone));
  EXPECT_THAT(physics.overlapSphere({0, 0, 0}, 5, kAllLayers),
              ElementsAre(&torso, &head, &legs, &arms, &zone, &hidden));
  EXPECT_THAT(physics.overlapSphere({0, 0, 0}, 5, kDefaultRaycastLayers, TriggerQuery::Ignore),
              ElementsAre(&torso, &head, &legs, &arms));
  EXPECT_THAT(physics.overlapSphere({0, 0, 0}, 5, 1u << kLayerEnemy), ElementsAre(&torso, &head));
  // The head's top is at 1.5, half a metre below the centre of the query, within 0.6. The torso
  // ends at 0.5 and is out of reach.
  EXPECT_THAT(physics.overlapSphere({3, 2, 0}, 0.6f), ElementsAre(&head));
  // A radius of zero asks which colliders hold the point, while a negative one, below, finds
  // nothing.
  EXPECT_THAT(physics.overlapSphere({30, 0, 0}, 0), ElementsAre(&far));
  EXPECT_THAT(physics.overlapSphere({0, 50, 0}, 5), IsEmpty());
  EXPECT_THAT(physics.overlapSphere({0, 0, 0}, -1), IsEmpty());
}

TEST_F(PhysicsOverlapSphere, TestsTheExactShapes) {
  auto& box = *makeBox(world, "Crate", {0, 0, 0}, {2, 2, 2}).find<BoxCollider>();
  // Near the corner (1, 1, 1): within the box's bounds on each axis, but 0.73 m from the corner.
  EXPECT_THAT(physics.overlapSphere({1.42f, 1.42f, 1.42f}, 0.7f), IsEmpty());
  EXPECT_THAT(physics.overlapSphere({1.42f, 1.42f, 1.42f}, 0.75f), ElementsAre(&box));
  // Reaching the face exactly counts as an overlap: 1.5 - 0.5 = 1, where the box ends.
  EXPECT_THAT(physics.overlapSphere({1.5f, 0, 0}, 0.5f), ElementsAre(&box));  // touching

  SceneObject& floor = world.createObject("Floor");
  floor.setPosition({0, -10, 0});
  auto& plane = floor.add<PlaneCollider>();
  // The centre is 1 m above the plane, so a radius of 0.9 stays clear and 1.1 reaches it.
  EXPECT_THAT(physics.overlapSphere({50, -9, 0}, 0.9f), IsEmpty());
  EXPECT_THAT(physics.overlapSphere({50, -9, 0}, 1.1f), ElementsAre(&plane));
  EXPECT_THAT(physics.overlapSphere({50, -30, 0}, 1), ElementsAre(&plane));  // below is inside

  SceneObject& pill = world.createObject("Pill");
  pill.setPosition({0, 0, 20});
  pill.setEulerAngles({0, 0, 90});              // lying along X
  auto& capsule = pill.add<CapsuleCollider>();  // radius 0.5, ends 1 m from its centre
  // Along X the capsule ends at 1: the first sphere reaches back to 0.9 and overlaps, the second
  // only to 1.1. Upwards it is just 0.5 thick, so the third misses as well.
  EXPECT_THAT(physics.overlapSphere({1.2f, 0, 20}, 0.3f), ElementsAre(&capsule));
  EXPECT_THAT(physics.overlapSphere({1.4f, 0, 20}, 0.3f), IsEmpty());
  EXPECT_THAT(physics.overlapSphere({0, 1.4f, 20}, 0.3f), IsEmpty());
}

TEST_F(PhysicsOverlapSphere, FindsACollidersBodyWhereItMovedTo) {
  SceneObject& ball = makeSphere(world, "Ball", {0, 10, 0}, 0.5f);
  ball.add<RigidBody>();
  steps(world, 60);  // 1 s of free fall: about 4.9 m down
  const glm::vec3 at = ball.position();
  EXPECT_NEAR(at.y, 10.0f - 4.9f, 0.3f);
  // No sync is needed after a step: the queries follow a dynamic body by themselves and no longer
  // find it where it started.
  EXPECT_THAT(physics.overlapSphere(at, 0.1f), ElementsAre(ball.find<SphereCollider>()));
  EXPECT_THAT(physics.overlapSphere({0, 10, 0}, 0.1f), IsEmpty());
}

// --- explosion force

TEST_F(PhysicsExplosion, FallsOffLinearlyToNothingAtTheRadius) {
  constexpr float kStrength = 10.0f, kRadius = 4.0f, kMass = 2.0f;
  // The full impulse gives 10 / 2 = 5 m/s, scaled by 1 - distance / radius: 2.5 at 2 m, 1.25 at 3
  // m. The last row shows that the upwards modifier only turns the push. It acts as if from 2 m
  // below the centre, hence the diagonal, but its strength still goes by the true distance of 2 m.
  const struct {
    glm::vec3 at;
    float upwards;
    glm::vec3 velocity;  // impulse / mass
  } cases[] = {
      {{0, 0, 0}, 0, {0, 5, 0}},            // at the centre: straight up, full
      {{2, 0, 0}, 0, {2.5f, 0, 0}},         // r / 2: half, away from the centre
      {{0, 0, -3}, 0, {0, 0, -5 * 0.25f}},  // 3r / 4: a quarter
      {{4, 0, 0}, 0, {0, 0, 0}},            // at the radius: nothing
      {{5, 0, 0}, 0, {0, 0, 0}},            // beyond: nothing
      {{2, 0, 0}, 2, glm::normalize(glm::vec3(1, 1, 0)) * 2.5f},  // lifted by the modifier
  };
  for (const auto& c : cases) {
    SceneObject& crate = makeBox(world, "Crate", c.at, {1, 1, 1});
    auto& body = crate.add<RigidBody>();
    body.mass = kMass;
    body.useGravity = false;
    // The mass was written after the body had entered, so it has to be handed over before the
    // impulse is divided by it. The velocity is then read at once, without a step.
    world.service<PhysicsWorld>().syncTransforms();  // the mass change
    body.addExplosionForce(kStrength, {0, 0, 0}, kRadius, c.upwards, ForceMode::Impulse);
    const glm::vec3 v = body.velocity();
    EXPECT_NEAR(glm::length(v - c.velocity), 0.0f, 1e-4f)
        << c.at.x << "," << c.at.y << "," << c.at.z << " -> " << v.x << "," << v.y << "," << v.z;
    world.destroy(crate);
  }
}

TEST_F(PhysicsExplosion, AForceActsForOneStep) {
  SceneObject& crate = makeBox(world, "Crate", {2, 0, 0}, {1, 1, 1});
  auto& body = crate.add<RigidBody>();
  body.useGravity = false;
  body.addExplosionForce(100, {0, 0, 0}, 4);  // 50 N along +X, mass 1
  world.clock().setFrameSeconds(0.02);        // one fixed step a frame
  steps(world, 1);
  // 50 N on 1 kg for 0.02 s gives 1 m/s. Five more steps leave it there; a force that stayed on
  // would bring it to 6.
  EXPECT_NEAR(body.velocity().x, 50.0f * 0.02f, 1e-4f);
  steps(world, 5);
  EXPECT_NEAR(body.velocity().x, 50.0f * 0.02f, 1e-4f);
}

TEST_F(PhysicsBodies, ForceModesAndPendingVelocities) {
  SceneObject& crate = makeBox(world, "Crate", {0, 0, 0}, {1, 1, 1});
  auto& body = crate.add<RigidBody>();
  body.mass = 4;
  body.useGravity = false;
  body.setEnabled(false);  // out of the world: the body keeps what it is given
  body.setVelocity({1, 0, 0});
  // The impulse adds 4 / 4 = 1 m/s to the velocity already set, which makes 2, even though the
  // body is out of the world.
  body.addForce({4, 0, 0}, ForceMode::Impulse);
  EXPECT_EQ(body.velocity(), glm::vec3(2, 0, 0));
  body.setEnabled(true);  // enters with its velocity
  EXPECT_EQ(body.velocity(), glm::vec3(2, 0, 0));
  // This mode leaves the mass out: a change of 1 is 1 m/s for a body of 4 kg too.
  body.addForce({0, 1, 0}, ForceMode::VelocityChange);
  EXPECT_EQ(body.velocity(), glm::vec3(2, 1, 0));
  body.setKinematic(true);
  // The push is dropped, not kept for later: once the body is dynamic again its y velocity is
  // still 1.
  body.addForce({0, 100, 0}, ForceMode::VelocityChange);  // kinematic: no effect
  body.setKinematic(false);
  EXPECT_NEAR(body.velocity().y, 1.0f, 1e-5f);
}

// --- the step

TEST_F(PhysicsStep, NoStepsAtTimeScaleZero) {
  SceneObject& ball = makeSphere(world, "Ball", {0, 10, 0}, 0.5f);
  auto& body = ball.add<RigidBody>();
  steps(world, 10);
  const glm::vec3 before = ball.position();
  const glm::vec3 velocity = body.velocity();
  EXPECT_LT(before.y, 10.0f);
  // Frames go on, but no fixed step comes due. The comparisons are exact, so not even writing the
  // pose back may change it by a rounding error. With time running again the ball falls on.
  world.clock().setTimeScale(0);
  steps(world, 60);
  EXPECT_EQ(ball.position(), before);
  EXPECT_EQ(body.velocity(), velocity);
  world.clock().setTimeScale(1);
  steps(world, 10);
  EXPECT_LT(ball.position().y, before.y);
  EXPECT_EQ(physics.stats().bodies, 1);
  EXPECT_EQ(physics.stats().awakeBodies, 1);
}

TEST_F(PhysicsStep, SeveralStepsInALongFrame) {
  SceneObject& ball = makeSphere(world, "Ball", {0, 0, 0}, 0.5f);
  auto& body = ball.add<RigidBody>();
  body.useGravity = false;
  body.setVelocity({1, 0, 0});
  // At 1 m/s each of the five steps of 0.02 s moves the ball 0.02 m, so one frame has to move it
  // 0.1 m. Running a single step would leave it at 0.02.
  world.clock().setFrameSeconds(0.1);  // five fixed steps
  steps(world, 1);
  EXPECT_NEAR(ball.position().x, 0.1f, 1e-4f);
}

TEST_F(PhysicsStep, GravityIsTheWorlds) {
  EXPECT_NEAR(physics.gravity().y, -9.81f, 1e-6f);
  SceneObject& ball = makeSphere(world, "Ball", {0, 0, 0}, 0.5f);
  auto& body = ball.add<RigidBody>();
  physics.setGravity({0, 0, 5});
  world.clock().setFrameSeconds(0.02);
  steps(world, 10);
  // Ten steps of 0.02 s at 5 m/s^2 give 1 m/s, although gravity was changed after the ball was in
  // the world.
  EXPECT_NEAR(body.velocity().z, 5 * 0.2f, 1e-4f);
  EXPECT_NEAR(body.velocity().y, 0.0f, 1e-6f);
  // The flag is read by later steps without being announced. It stops the gain and keeps the speed
  // already reached.
  body.useGravity = false;
  steps(world, 10);
  EXPECT_NEAR(body.velocity().z, 5 * 0.2f, 1e-4f);
}

// --- sync both ways

TEST_F(PhysicsSync, MovingAKinematicBodysTransformMovesItInBullet) {
  SceneObject& door = makeBox(world, "Door", {0, 0, 5}, {2, 2, 0.5f});
  auto& body = door.add<RigidBody>();
  body.setKinematic(true);
  physics.syncTransforms();
  ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100));
  door.setPosition({10, 0, 5});
  EXPECT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100));  // queries wait for a sync
  // At 60 frames a second a frame is shorter than a fixed step of 0.02 s, so a single one might
  // bring no step; two bring at least one.
  steps(world, 2);
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 100));
  EXPECT_TRUE(physics.raycast({10, 0, 0}, {0, 0, 1}, 100));
  EXPECT_EQ(door.position(), glm::vec3(10, 0, 5));  // nothing moved it back

  // The door is the only object in Bullet's world, so the loop ends up with its body. Reading
  // Bullet's own transform shows that the move got that far and not just to the queries.
  const btRigidBody* bullet = nullptr;
  for (int i = 0; i < physics.bullet().getNumCollisionObjects(); ++i) {
    bullet = btRigidBody::upcast(physics.bullet().getCollisionObjectArray()[i]);
  }
  ASSERT_NE(bullet, nullptr);
  EXPECT_FLOAT_EQ(bullet->getWorldTransform().getOrigin().x(), 10.0f);
}

// The step leaves the bounds of kinematic bodies and of the colliders that follow them to the
// sync: after each step the queries find them where they went, however far.
TEST_F(PhysicsSync, KinematicBodiesAndTheirFollowersAreFoundWhereTheyMoved) {
  SceneObject& car = makeBox(world, "Car", {0, 0, 0}, {1, 1, 1});
  car.add<RigidBody>().setKinematic(true);
  SceneObject& sensor = makeSphere(world, "Sensor", {0, 0, 0}, 0.5f, /*trigger=*/true);
  // The sensor has no body of its own: as a child it follows the car's, staying 3 m to its side.
  // That is too far for the small spheres below to find both at once.
  sensor.setParent(&car);
  sensor.setLocalPosition({0, 0, 3});
  world.clock().setFrameSeconds(0.02);  // a step each frame
  for (int i = 1; i <= 10; ++i) {
    const glm::vec3 was = car.position();
    // A jump of 7 m is far more than either shape's size, so bounds left from the step before
    // could not overlap the new place, and a query there would come back empty.
    car.setPosition({i * 7.0f, 0, 0});
    world.step();
    EXPECT_THAT(physics.overlapSphere(car.position(), 0.1f), ElementsAre(car.find<Collider>()));
    EXPECT_THAT(physics.overlapSphere(sensor.position(), 0.1f),
                ElementsAre(sensor.find<Collider>()));
    EXPECT_THAT(physics.overlapSphere(was, 0.1f), IsEmpty());
  }
}

TEST_F(PhysicsSync, AKinematicBodyPushesADynamicOne) {
  makeGround(world);
  SceneObject& ball = makeSphere(world, "Ball", {0, 0.5f, 0}, 0.5f);
  ball.add<RigidBody>();
  SceneObject& bulldozer = makeBox(world, "Bulldozer", {-3, 1, 0}, {1, 2, 2});
  bulldozer.add<RigidBody>().setKinematic(true);
  for (int i = 0; i < 90; ++i) {
    bulldozer.setPosition(bulldozer.position() + glm::vec3(0.05f, 0, 0));  // 3 m/s
    world.step();
  }
  // Blade and ball touch when their centres are 0.5 + 0.5 = 1 m apart, and 0.9 allows for a little
  // sinking in. The blade ends at x = 1.5, so the ball has to be past 2.4.
  EXPECT_GT(ball.position().x, bulldozer.position().x + 0.9f);  // ahead of the blade
  EXPECT_GT(ball.position().x, 1.0f);
}

// Worked out only when read, from the moves of each step; a body let go goes on as it moved.
TEST_F(PhysicsSync, AKinematicBodysVelocityComesFromItsMoves) {
  SceneObject& lift = makeBox(world, "Lift", {0, 0, 0}, {1, 1, 1});
  auto& body = lift.add<RigidBody>();
  body.useGravity = false;
  body.setKinematic(true);
  world.clock().setFrameSeconds(0.02);  // a step each frame
  // Five equal moves, one for each step, give a steady speed: 0.06 m in 0.02 s is 3 m/s, and 2
  // degrees are 100 a second.
  const auto move = [&](float metresPerStep, float degreesPerStep) {
    for (int i = 0; i < 5; ++i) {
      lift.setPosition(lift.position() + glm::vec3(metresPerStep, 0, 0));
      lift.setEulerAngles(lift.eulerAngles() + glm::vec3(0, degreesPerStep, 0));
      world.step();
    }
  };
  move(0.06f, 2.0f);  // 3 m/s, 100 degrees a second
  EXPECT_NEAR(body.velocity().x, 3.0f, 1e-3f);
  EXPECT_NEAR(body.angularVelocity().y, glm::radians(100.0f), 1e-3f);
  move(0.12f, -1.0f);
  // Nobody has read the velocity since the second set of moves, so letting the body go must itself
  // work it out from the latest ones: 0.12 / 0.02 = 6 m/s and -1 / 0.02 = -50 degrees a second,
  // not the values read before.
  body.setKinematic(false);
  EXPECT_NEAR(body.velocity().x, 6.0f, 1e-3f);
  EXPECT_NEAR(body.angularVelocity().y, glm::radians(-50.0f), 1e-3f);
}

TEST_F(PhysicsSync, ADynamicBodysPoseComesBackToItsObject) {
  SceneObject& drone = makeBox(world, "Drone", {0, 5, 0}, {1, 1, 1});
  auto& body = drone.add<RigidBody>();
  body.useGravity = false;
  // Any drag on the turning would leave it short of the 90 degrees expected after 50 steps of 0.02
  // s.
  body.angularDrag = 0;
  body.setVelocity({2, 0, 0});
  body.setAngularVelocity({0, glm::half_pi<float>(), 0});  // a quarter turn a second
  world.clock().setFrameSeconds(0.02);
  steps(world, 50);
  EXPECT_NEAR(drone.position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(drone.position().y, 5.0f, 1e-5f);
  EXPECT_NEAR(drone.eulerAngles().y, 90.0f, 0.5f);

  // Under a moving parent the world pose still comes out right.
  SceneObject& ship = world.createObject("Ship");
  ship.setPosition({100, 0, 0});
  ship.setEulerAngles({0, 90, 0});
  SceneObject& crate = world.createObject("Crate", &ship);
  crate.setPosition({100, 10, 0});
  crate.add<BoxCollider>();
  crate.add<RigidBody>();
  steps(world, 50);  // 1 s of free fall
  EXPECT_NEAR(crate.position().x, 100.0f, 1e-3f);
  // Each step changes the velocity first and then moves by it, so n steps fall a little further
  // than the formula, by a factor of 1 + 1/n. For 50 steps that is 1.02, or 5.0 m in all.
  EXPECT_NEAR(crate.position().y, 10.0f - 0.5f * 9.81f * 1.02f, 0.1f);
}

TEST_F(PhysicsSync, GameCodeMovingADynamicBodyTeleportsItKeepingItsVelocity) {
  SceneObject& ball = makeSphere(world, "Ball", {0, 0, 0}, 0.5f);
  auto& body = ball.add<RigidBody>();
  body.useGravity = false;
  body.setVelocity({1, 0, 0});
  world.clock().setFrameSeconds(0.02);
  steps(world, 10);
  // This also puts x back to 0 after 0.2 m of travel. Ten more steps at the kept 1 m/s give 0.2
  // again; had the move been lost, x would be 0.4 and y still 0.
  ball.setPosition({0, 50, 0});
  steps(world, 10);
  EXPECT_NEAR(ball.position().x, 0.2f, 1e-4f);
  EXPECT_NEAR(ball.position().y, 50.0f, 1e-4f);
  EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
}

TEST_F(PhysicsSync, MovedStaticCollidersAreFoundWhereTheyAre) {
  SceneObject& wall = makeBox(world, "Wall", {5, 0, 0}, {1, 4, 4});
  physics.syncTransforms();
  wall.setPosition({8, 0, 0});
  // Still the distance to the old place, 5 - 0.5. The sync brings 8 - 0.5 = 7.5, and the turned
  // wall, 2 m deep on either side of its centre, 8 - 2 = 6.
  EXPECT_NEAR(physics.raycast({0, 0, 0}, {1, 0, 0}, 100)->distance, 4.5f, 1e-3f);
  physics.syncTransforms();
  EXPECT_NEAR(physics.raycast({0, 0, 0}, {1, 0, 0}, 100)->distance, 7.5f, 1e-3f);
  wall.setEulerAngles({0, 90, 0});  // a 1 x 4 x 4 wall turned: 4 m deep along X
  physics.syncTransforms();
  EXPECT_NEAR(physics.raycast({0, 0, 0}, {1, 0, 0}, 100)->distance, 6.0f, 1e-3f);
}

TEST_F(PhysicsSync, AChildColliderFollowsItsBody) {
  SceneObject& mech = makeSphere(world, "Mech", {0, 10, 0}, 0.5f);
  auto& body = mech.add<RigidBody>();
  SceneObject& sensor = world.createObject("Sensor", &mech);
  sensor.setLocalPosition({0, 0, 2});
  auto& eye = sensor.add<SphereCollider>();
  eye.isTrigger = true;
  listen(sensor, journal, "sensor");
  EXPECT_EQ(eye.attachedBody(), &body);
  // The sensor and the beacon each reach 0.5 m from their centres, so they touch after 2 m of
  // fall. The mech's solid sphere passes at z = 0, a metre clear of the beacon, and hits nothing
  // on the way.
  listen(makeBox(world, "Beacon", {0, 7, 2}, {1, 1, 1}), journal, "beacon");  // passed at 0.8 s
  steps(world, 60);
  EXPECT_THAT(physics.overlapSphere(mech.position() + glm::vec3(0, 0, 2), 0.1f), ElementsAre(&eye));
  EXPECT_THAT(contacts(journal), ElementsAre("sensor trigger Beacon", "beacon trigger Sensor"));
}

// Bodies that come and go, turn kinematic and back, and gain and lose followers still get their
// own poses back: in free fall a step moves each dynamic body by its new velocity, and nothing
// else; each follower is found where its object is.
TEST_F(PhysicsSync, PosesComeBackToTheirOwnObjectsAsBodiesComeAndGo) {
  constexpr float kDt = 0.02f;
  std::vector<RigidBody*> bodies;
  std::vector<Collider*> followers;
  for (int i = 0; i < 8; ++i) {
    SceneObject& ball = makeSphere(world, "Ball", {i * 3.0f, 100, 0}, 0.5f);
    bodies.push_back(&ball.add<RigidBody>());
    SceneObject& eye = world.createObject("Eye", &ball);
    eye.setLocalPosition({0, 0, 1});
    auto& sensor = eye.add<SphereCollider>();
    sensor.radius = 0.2f;
    sensor.isTrigger = true;
    followers.push_back(&sensor);
  }
  // The seed is fixed and the numbers are taken straight from the generator, whose sequence the
  // standard lays down, so a failing round comes back the same on the next run.
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    const size_t i = random() % bodies.size();
    switch (random() % 3) {
      case 0:
        bodies[i]->setEnabled(!bodies[i]->isEnabled());
        break;
      case 1:
        bodies[i]->setKinematic(!bodies[i]->isKinematic());
        break;
      default:
        followers[i]->setEnabled(!followers[i]->isEnabled());
        break;
    }
    std::vector<glm::vec3> before;
    for (const RigidBody* body : bodies) before.push_back(body->sceneObject().position());
    // Called directly and not through world.step(), so exactly one step of kDt lies between the
    // two positions.
    physics.physicsStep(kDt);
    for (size_t j = 0; j < bodies.size(); ++j) {
      const RigidBody& body = *bodies[j];
      const bool falls = body.isEnabled() && !body.isKinematic();
      const glm::vec3 moved = body.sceneObject().position() - before[j];
      // The step moves a body by the velocity it has just worked out, so the value read afterwards
      // explains the move: from rest it is -9.81 * 0.02 = -0.196 m/s, and the body drops 0.0039 m.
      // A disabled or kinematic one must stay put.
      const glm::vec3 expected = falls ? body.velocity() * kDt : glm::vec3(0.0f);
      ASSERT_NEAR(moved.y, expected.y, 1e-3f) << "round " << round << " body " << j;
      // The balls stand 3 m apart in x, so a pose handed to the wrong object would show as a
      // sideways jump of at least that much.
      ASSERT_NEAR(glm::length(glm::vec2(moved.x, moved.z)), 0.0f, 1e-4f) << "round " << round;
    }
    // A follower is looked for even when its parent's body is disabled: it loses the body then,
    // not its place in the queries.
    for (Collider* sensor : followers) {
      if (!sensor->isEnabled()) continue;
      ASSERT_THAT(physics.overlapSphere(sensor->sceneObject().position(), 0.01f),
                  ::testing::Contains(sensor))
          << "round " << round;
    }
  }
}

// --- bodies coming and going

TEST_F(PhysicsBodies, AddingAndRemovingABodyMakesACollidersStaticOrMoving) {
  SceneObject& crate = makeBox(world, "Crate", {0, 10, 0}, {1, 1, 1});
  steps(world, 30);
  EXPECT_EQ(crate.position().y, 10.0f);  // static
  // Kept as a pointer to compare with attachedBody, whose result changes as the body is disabled
  // and destroyed. The box itself stays the same throughout.
  auto* body = &crate.add<RigidBody>();
  EXPECT_EQ(crate.find<BoxCollider>()->attachedBody(), body);
  steps(world, 30);
  const float falling = crate.position().y;
  EXPECT_LT(falling, 10.0f);

  // The box stays behind without a body and must hold its height exactly. The body keeps its
  // velocity meanwhile, about -4.9 m/s after half a second of fall, and takes it up again when
  // enabled.
  body->setEnabled(false);  // static again, where it is
  EXPECT_EQ(crate.find<BoxCollider>()->attachedBody(), nullptr);
  steps(world, 30);
  EXPECT_EQ(crate.position().y, falling);
  EXPECT_TRUE(physics.raycast({0, 20, 0}, {0, -1, 0}, 100));
  body->setEnabled(true);  // goes on with the speed it had
  const glm::vec3 v = body->velocity();
  EXPECT_LT(v.y, -1.0f);
  steps(world, 30);
  EXPECT_LT(crate.position().y, falling - 1.0f);

  // Destroys the component alone. The crate and its box live on as a static collider, so the stats
  // show one collider and no body, and the ray still hits.
  world.destroy(*body);
  const float dropped = crate.position().y;
  steps(world, 30);
  EXPECT_EQ(crate.position().y, dropped);
  EXPECT_EQ(physics.stats().bodies, 0);
  EXPECT_EQ(physics.stats().colliders, 1);
  EXPECT_TRUE(physics.raycast({0, 20, 0}, {0, -1, 0}, 100));
}

TEST_F(PhysicsBodies, ASecondBodyOnAnObjectWaitsForTheFirst) {
  SceneObject& crate = makeBox(world, "Crate", {0, 10, 0}, {1, 1, 1});
  auto& first = crate.add<RigidBody>();
  auto& second = crate.add<RigidBody>();
  // The second body isn't in the world yet, but it keeps the velocity. When the first is destroyed
  // it takes over the box at once, without a step, and starts with that speed.
  second.setVelocity({5, 0, 0});
  EXPECT_EQ(physics.stats().bodies, 1);
  EXPECT_EQ(crate.find<BoxCollider>()->attachedBody(), &first);
  world.destroy(first);
  EXPECT_EQ(physics.stats().bodies, 1);
  EXPECT_EQ(crate.find<BoxCollider>()->attachedBody(), &second);
  EXPECT_EQ(second.velocity(), glm::vec3(5, 0, 0));
}

TEST_F(PhysicsBodies, AKinematicBodyMovesOnlyByItsTransform) {
  SceneObject& platform = makeBox(world, "Platform", {0, 5, 0}, {4, 0.5f, 4});
  auto& body = platform.add<RigidBody>();
  body.setKinematic(true);
  steps(world, 60);
  EXPECT_EQ(platform.position(), glm::vec3(0, 5, 0));
  // The body has stood for a second by now, and it has to start falling by itself, with nothing
  // else to wake it.
  body.setKinematic(false);
  steps(world, 30);
  EXPECT_LT(platform.position().y, 5.0f);
}

TEST_F(PhysicsBodies, DeactivatingABodysObjectTakesItsCollidersOut) {
  SceneObject& root = world.createObject("Root");
  SceneObject& mech = makeSphere(world, "Mech", {0, 0, 0}, 0.5f);
  mech.setParent(&root);
  mech.add<RigidBody>().useGravity = false;
  SceneObject& arm = makeBox(world, "Arm", {1, 0, 0}, {1, 1, 1});
  arm.setParent(&mech);
  EXPECT_EQ(physics.stats().colliders, 2);
  // The colliders and the body sit one and two levels below the root, and switching it off takes
  // them all out at once. Switching it on must also give the arm back to the mech's body,
  // whichever of them comes back first.
  root.setActive(false);
  EXPECT_EQ(physics.stats().colliders, 0);
  EXPECT_EQ(physics.stats().bodies, 0);
  EXPECT_THAT(physics.overlapSphere({0, 0, 0}, 5, kAllLayers), IsEmpty());
  root.setActive(true);
  EXPECT_EQ(physics.stats().colliders, 2);
  EXPECT_EQ(physics.stats().bodies, 1);
  EXPECT_EQ(arm.find<BoxCollider>()->attachedBody(), mech.find<RigidBody>());
  EXPECT_EQ(physics.overlapSphere({0, 0, 0}, 5, kAllLayers).size(), 2u);
  world.destroy(root);
  EXPECT_EQ(physics.stats().colliders, 0);
  EXPECT_EQ(physics.stats().bodies, 0);
}

TEST_F(PhysicsBodies, AWorldEndsWithItsBodiesInPlace) {
  makeGround(world);
  for (int i = 0; i < 20; ++i) {
    // Neighbouring centres are sqrt(0.3^2 + 1^2) = 1.04 m apart, just clear of the 1 m diameter.
    // The balls then drop onto one another, so there are contacts and trigger overlaps alive when
    // the world ends.
    SceneObject& o = makeSphere(world, "Ball", {i * 0.3f, 1.0f + i, 0}, 0.5f);
    o.add<RigidBody>();
    o.add<BoxCollider>().isTrigger = true;
  }
  // Nothing is expected here in so many words: what is tried is the teardown that follows, with
  // all these pairs still in place.
  steps(world, 30);
}  // the World frees the components before the physics world: nothing may touch them

// Random making, breaking, moving and re-parenting; after each operation the physics world
// holds exactly the enabled colliders and bodies, each collider attached where it should be.
TEST_F(PhysicsRecords, SurviveRandomChurn) {
  makeGround(world);
  std::mt19937 random(12345);
  // Gives 0 to n - 1 and needs n of at least 1, so callers check for an empty list first. The seed
  // is fixed, but the standard leaves this distribution's results to the library, so another
  // library may run other operations.
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  // Gathered anew for each operation, since the one before may have destroyed objects. The ground
  // is left out, so no operation picks it and there is always something to hit.
  auto live = [&] {
    std::vector<SceneObject*> out;
    for (SceneObject* o : world.objectsInOrder()) {
      if (!o->isDestroyed() && o->name() != "Ground") out.push_back(o);
    }
    return out;
  };
  // The model to check against: the collider belongs to the first object, from its own upwards,
  // that has an active, enabled body. An object whose bodies are all disabled is passed over. The
  // answer is an object and not a body, because several bodies on one object take turns and the
  // model doesn't say whose turn it is.
  auto nearestBodyObject = [](const Collider& c) -> const SceneObject* {
    for (const SceneObject* o = &c.sceneObject(); o != nullptr; o = o->parent()) {
      for (const auto& component : o->components()) {
        auto* rb = dynamic_cast<RigidBody*>(component.get());
        if (rb && rb->isActiveAndEnabled()) return o;
      }
    }
    return nullptr;
  };
  for (int op = 0; op < 3000; ++op) {
    std::vector<SceneObject*> objects = live();
    SceneObject* some = objects.empty()
                            ? nullptr
                            : objects[static_cast<size_t>(pick(static_cast<int>(objects.size())))];
    // Making an object has two of the fourteen kinds and destroying one has a single kind, which
    // tips the balance towards a scene with something in it.
    const int kind = pick(14);
    switch (kind) {
      case 0:
      case 1: {
        // If there is an object to pick, one new object in three becomes its child, so chains
        // several levels deep build up.
        SceneObject& o = world.createObject("Thing", some && pick(3) == 0 ? some : nullptr);
        o.setPosition({pick(20) - 10.0f, pick(10) * 1.0f, pick(20) - 10.0f});
        switch (pick(4)) {
          case 0:
            o.add<BoxCollider>();
            break;
          case 1:
            o.add<SphereCollider>().center = {0, 0.5f, 0};
            break;
          case 2:
            o.add<CapsuleCollider>();
            break;
          default:
            o.add<SphereCollider>().isTrigger = true;
            break;
        }
        break;
      }
      case 2:
        // May well hit an object that has a body already, which then has a second one waiting.
        if (some) some->add<RigidBody>();
        break;
      case 3:
        if (some) world.destroy(*some);
        break;
      case 4:
        if (some) some->setActive(!some->activeSelf());
        break;
      case 5:
        if (some && !some->components().empty()) {
          auto& c = *some->components()[static_cast<size_t>(
              pick(static_cast<int>(some->components().size())))];
          // A destroyed component can still be in the list for a while, and it must not be
          // switched. The next kind has no such check, so destroy may meet one a second time.
          if (!c.isDestroyed()) c.setEnabled(!c.isEnabled());
        }
        break;
      case 6:
        if (some && !some->components().empty()) {
          auto& c = *some->components()[static_cast<size_t>(
              pick(static_cast<int>(some->components().size())))];
          world.destroy(c);
        }
        break;
      case 7:
        if (some && objects.size() > 1) {
          // Nothing keeps this from being the object itself or one of its own descendants, so
          // setParent has to cope with those too.
          SceneObject* other = objects[static_cast<size_t>(pick(static_cast<int>(objects.size())))];
          some->setParent(pick(2) == 0 ? other : nullptr);
          // Without this the check below would compare the new parents with the bodies the
          // colliders had before.
          physics.syncTransforms();  // re-parenting takes effect at the next sync
        }
        break;
      case 8:
        if (some) {
          // Plain field writes with no sync after them, so they lie waiting while the next
          // operations run. The box's sizes are 0.5, 1.5 or 2.5.
          if (auto* c = some->find<Collider>()) c->isTrigger = !c->isTrigger;
          if (auto* b = some->find<BoxCollider>()) b->size = glm::vec3(0.5f + pick(3));
        }
        break;
      case 9:
        if (some) {
          if (auto* rb = some->find<RigidBody>()) rb->setKinematic(!rb->isKinematic());
        }
        break;
      case 10:
        if (some) some->setLocalScale(glm::vec3(0.5f + pick(3) * 0.5f));
        break;
      case 11:
        world.step();
        break;
      case 12:
        // Queries run between any two changes, often before a step has come, and must never return
        // a collider that is off, inactive or destroyed.
        for (const auto& hit :
             physics.overlapSphere({pick(20) - 10.0f, 2, pick(20) - 10.0f}, 4, kAllLayers)) {
          ASSERT_TRUE(hit->isActiveAndEnabled());
        }
        break;
      default:
        if (auto hit = physics.raycast({pick(20) - 10.0f, 20, pick(20) - 10.0f}, {0, -1, 0}, 50,
                                       kAllLayers)) {
          ASSERT_TRUE(hit->collider->isActiveAndEnabled());
        }
        break;
    }
    size_t enabledColliders = 0;
    std::vector<const SceneObject*> bodyObjects;
    // The ground's box is among these, so the count is at least one, and it must have no body.
    for (Collider* c : world.findAll<Collider>(true)) {
      if (!c->isActiveAndEnabled()) continue;
      ++enabledColliders;
      const SceneObject* expected = nearestBodyObject(*c);
      const RigidBody* attached = c->attachedBody();
      ASSERT_EQ(attached ? &attached->sceneObject() : nullptr, expected)
          << "op " << op << " kind " << kind;
    }
    for (RigidBody* rb : world.findAll<RigidBody>(true)) {
      // Each object is taken once, however many enabled bodies it has, because only one of them is
      // in the physics world at a time.
      if (rb->isActiveAndEnabled() && std::find(bodyObjects.begin(), bodyObjects.end(),
                                                &rb->sceneObject()) == bodyObjects.end()) {
        bodyObjects.push_back(&rb->sceneObject());
      }
    }
    // Checked after each operation, so a failure points at the one that upset the records and not
    // at a later one that trips over them.
    ASSERT_EQ(static_cast<size_t>(physics.stats().colliders), enabledColliders) << "op " << op;
    ASSERT_EQ(static_cast<size_t>(physics.stats().bodies), bodyObjects.size()) << "op " << op;
  }
  steps(world, 30);
}

TEST(PhysicsTypes, RegistersTheComponentsByName) {
  TypeRegistry registry;
  registerPhysicsTypes(registry);
  for (const char* name :
       {"BoxCollider", "SphereCollider", "CapsuleCollider", "PlaneCollider", "RigidBody"}) {
    const TypeInfo* type = registry.find(name);
    ASSERT_NE(type, nullptr) << name;
    // A scene can name a type only if it can be made from that name, which takes this function.
    EXPECT_TRUE(type->createComponent) << name;
  }
  // The base kind is known by name, for "any collider", but cannot be placed.
  ASSERT_NE(registry.find("Collider"), nullptr);
  EXPECT_FALSE(registry.find("Collider")->createComponent);
  // isTrigger and center are plain fields, read when physics next looks at them. isKinematic is a
  // property, because changing it goes through setKinematic, which has to act at once.
  EXPECT_NE(registry.find("BoxCollider")->findField("isTrigger"), nullptr);
  EXPECT_NE(registry.find("SphereCollider")->findField("center"), nullptr);
  EXPECT_NE(registry.find("RigidBody")->findProperty("isKinematic"), nullptr);
}

}  // namespace
}  // namespace engine
