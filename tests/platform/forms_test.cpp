#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/reflect/registry.h"
#include "platform/forms/car_controller.h"
#include "platform/forms/dinosaur_controller.h"
#include "platform/forms/flyer_controller.h"
#include "platform/forms/robot_controller.h"
#include "platform/forms/steering.h"
#include "tests/platform/platform_world.h"

namespace platform {
namespace {

using engine::SceneObject;
using engine::World;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kNear = 1e-3f;

// Every world has physics: walkers stand on a ground plane at the height they start at.
void addGround(World& world, float height) {
  SceneObject& ground = world.createObject("Ground");
  ground.setPosition({0, height, 0});
  ground.add<engine::PlaneCollider>();
}

// One form on the ground, driven by the stick.
struct FormsTest : testing::Test {
  World world;
  SceneObject& form = world.createObject("Form");
  FormsTest() { addGround(world, 0); }

  void drive(float horizontal, float vertical, int frames) {
    world.input().setAxis(std::string(kHorizontalAxis), horizontal);
    world.input().setAxis(std::string(kVerticalAxis), vertical);
    for (int i = 0; i < frames; ++i) world.step();
  }
  float heading() const { return engine::wrapDegrees(headingOf(form.forward())); }
};

using AddForm = std::function<void(SceneObject&)>;
const AddForm kRobot = [](SceneObject& o) { o.add<RobotController>(); };
const AddForm kDinosaur = [](SceneObject& o) { o.add<DinosaurController>(); };
const AddForm kCar = [](SceneObject& o) { o.add<CarController>(); };
const AddForm kFlyer = [](SceneObject& o) { o.add<FlyerController>(); };

int signOf(float v) {
  return v > kNear ? 1 : (v < -kNear ? -1 : 0);
}

TEST(FormsMotion, AxesMoveEachFormTheWayItSteers) {
  struct Case {
    const char* form;
    AddForm add;
    float horizontal, vertical;
    int dx, dy, dz;  // sign of the motion after a second, from (0, 10, 0) facing +Z
  };
  const Case cases[] = {
      // Walkers: the stick is a world direction; the ground keeps their height.
      {"robot forward", kRobot, 0, 1, 0, 0, 1},
      {"robot back", kRobot, 0, -1, 0, 0, -1},
      {"robot right", kRobot, 1, 0, 1, 0, 0},
      {"robot left", kRobot, -1, 0, -1, 0, 0},
      {"robot idle", kRobot, 0, 0, 0, 0, 0},
      {"dinosaur diagonal", kDinosaur, -1, 1, -1, 0, 1},
      // The car steers only while moving, and reverses on a negative throttle.
      {"car throttle", kCar, 0, 1, 0, 0, 1},
      {"car reverse", kCar, 0, -1, 0, 0, -1},
      {"car steer right", kCar, 1, 1, 1, 0, 1},
      {"car steer left", kCar, -1, 1, -1, 0, 1},
      {"car steer standing", kCar, 1, 0, 0, 0, 0},
      // Flyers never stop; the vertical axis climbs or dives.
      {"flyer idle", kFlyer, 0, 0, 0, 0, 1},
      {"flyer climb", kFlyer, 0, 1, 0, 1, 1},
      {"flyer dive", kFlyer, 0, -1, 0, -1, 1},
      {"flyer turn right", kFlyer, 1, 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    World world;
    addGround(world, 10);
    SceneObject& form = world.createObject("Form");
    form.setPosition({0, 10, 0});
    c.add(form);
    world.input().setAxis(std::string(kHorizontalAxis), c.horizontal);
    world.input().setAxis(std::string(kVerticalAxis), c.vertical);
    for (int i = 0; i < 60; ++i) world.step();
    const glm::vec3 moved = form.position() - glm::vec3(0, 10, 0);
    EXPECT_EQ(signOf(moved.x), c.dx) << moved.x;
    EXPECT_EQ(signOf(moved.y), c.dy) << moved.y;
    EXPECT_EQ(signOf(moved.z), c.dz) << moved.z;
  }
}

TEST(FormsWalk, MovesAtItsSpeedAndTurnsAtItsRateToFaceTheMotion) {
  struct Case {
    const char* form;
    AddForm add;
    float speed, turnSpeed;
  };
  const Case cases[] = {{"robot", kRobot, 6, 360}, {"dinosaur", kDinosaur, 9, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    World world;
    addGround(world, 0);
    SceneObject& form = world.createObject("Form");
    c.add(form);
    // A full diagonal stick is as fast as a straight one.
    world.input().setAxis(std::string(kHorizontalAxis), 1);
    world.input().setAxis(std::string(kVerticalAxis), 1);
    world.step();
    // The move starts at once; the heading follows at the turn rate, not in one jump.
    EXPECT_NEAR(glm::length(form.position()), c.speed * kFrame, kNear);
    EXPECT_NEAR(headingOf(form.forward()), c.turnSpeed * kFrame, kNear);
    for (int i = 1; i < 60; ++i) world.step();
    EXPECT_NEAR(glm::length(form.position()), c.speed, kNear);
    EXPECT_NEAR(headingOf(form.forward()), 45.0f, kNear);
  }
}

TEST_F(FormsTest, WalkerTurnsTheShorterWayAndKeepsItsHeadingWhenTheStickIsReleased) {
  form.add<RobotController>();
  face(form, 170);
  drive(-1, -0.01f, 1);  // toward about 270: 100 degrees on through 180, not 260 back
  EXPECT_NEAR(heading(), 176.0f, kNear);
  drive(-1, -0.01f, 30);
  EXPECT_NEAR(heading(), 269.43f, 0.01f);
  const glm::vec3 stopped = form.position();
  drive(0, 0, 10);
  EXPECT_NEAR(heading(), 269.43f, 0.01f);
  EXPECT_EQ(form.position(), stopped);
}

TEST_F(FormsTest, CarAcceleratesToMaxSpeedAndCoastsToAStop) {
  auto& car = form.add<CarController>();
  car.acceleration = 10;
  drive(0, 1, 60);
  EXPECT_NEAR(car.speed, 10.0f, kNear);
  EXPECT_NEAR(form.position().z, 10.0f * 61 / 120, kNear);  // the mean of 1/60 .. 60/60 of 10
  drive(0, 1, 120);
  EXPECT_FLOAT_EQ(car.speed, 20.0f);
  drive(0, 0, 130);  // 120 frames at 1/6 a frame, and some to spare for rounding
  EXPECT_FLOAT_EQ(car.speed, 0.0f);
  const glm::vec3 stopped = form.position();
  drive(0, 0, 10);
  EXPECT_EQ(form.position(), stopped);
}

TEST_F(FormsTest, CarSteersInProportionToItsSpeed) {
  auto& car = form.add<CarController>();
  car.steerSpeed = 90;
  car.speed = 10;  // half of maxSpeed: half the steering rate
  car.acceleration = 0;
  drive(1, 0.5f, 60);
  EXPECT_NEAR(heading(), 45.0f, kNear);
}

TEST(FormsFlyer, StaysWithinItsAltitudeLimits) {
  struct Case {
    const char* name;
    float startHeight, vertical, endHeight;
  };
  const Case cases[] = {
      {"climbs to the ceiling", 10, 1, 40},
      {"dives to the floor", 10, -1, 2},
      {"placed too high", 100, 0, 40},
      {"placed too low", -5, 0, 2},
      {"climbs at its rate", 10, 0.1f, 10 + 0.1f * 6 * 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    SceneObject& flyer = world.createObject("Flyer");
    flyer.setPosition({0, c.startHeight, 0});
    flyer.add<FlyerController>();
    world.input().setAxis(std::string(kVerticalAxis), c.vertical);
    for (int i = 0; i < 600; ++i) world.step();
    EXPECT_NEAR(flyer.position().y, c.endHeight, 0.01f);
    // Whatever the height does, it flies on at its own speed.
    EXPECT_NEAR(flyer.position().z, 120.0f, 0.01f);
  }
}

TEST_F(FormsTest, FlyerTurnsItsHeadingByTheHorizontalAxis) {
  auto& flyer = form.add<FlyerController>();
  flyer.turnSpeed = 90;
  form.setPosition({0, 10, 0});
  drive(-1, 0, 60);
  EXPECT_NEAR(heading(), 270.0f, kNear);
  // A quarter circle of radius 12 / (pi / 2) at the same height: its chord is radius * sqrt(2).
  const glm::vec3 chord = form.position() - glm::vec3(0, 10, 0);
  EXPECT_NEAR(glm::length(chord), 12.0f * 2 * std::sqrt(2.0f) / glm::pi<float>(), 0.01f);
  EXPECT_NEAR(chord.y, 0.0f, kNear);
}

// A walker above a ground plane, in a world with physics.
struct FormsGravity : testing::Test {
  World world;
  engine::PhysicsWorld& physics = world.addService<engine::PhysicsWorld>(world);
  SceneObject& ground = world.createObject("Ground");
  SceneObject& robot = world.createObject("Robot");

  FormsGravity() {
    ground.add<engine::PlaneCollider>();
    robot.setPosition({0, 5, 0});
  }
  void steps(int frames) {
    for (int i = 0; i < frames; ++i) world.step();
  }
};

TEST_F(FormsGravity, WalkerWithoutABodyFallsAtItsGravityAndStandsOnTheGround) {
  robot.add<RobotController>().gravity = 10;
  steps(30);
  // Each frame adds gravity * dt to the fall speed, then falls by speed * dt.
  EXPECT_NEAR(robot.position().y, 5 - 10 * kFrame * kFrame * (30 * 31 / 2), kNear);
  steps(60);
  EXPECT_NEAR(robot.position().y, 0, kNear);
  world.input().setAxis(std::string(kVerticalAxis), 1);
  steps(60);
  EXPECT_NEAR(robot.position().y, 0, kNear);
  EXPECT_NEAR(robot.position().z, 6, kNear);
}

TEST_F(FormsGravity, WalkerWithABodyIsMovedThroughItAndLeftToPhysicsGravity) {
  robot.add<engine::CapsuleCollider>().center = {0, 1, 0};
  auto& body = robot.add<engine::RigidBody>();
  body.freezeRotation = true;
  robot.add<RobotController>().gravity = 1000;  // would show at once if it were applied
  steps(5);
  EXPECT_LT(robot.position().y, 5.0f);
  EXPECT_GT(robot.position().y, 4.9f);  // about physics' 9.81, not the controller's 1000
  world.input().setAxis(std::string(kVerticalAxis), 1);
  steps(120);
  EXPECT_NEAR(body.velocity().z, 6, 0.05f);
  EXPECT_NEAR(robot.position().y, 0, 0.05f);
}

TEST(FormsRegistry, ScenesCanPlaceEachFormAndSetItsFields) {
  const auto modules = platformModules();
  const engine::TypeRegistry& registry = modules->typeRegistry();
  const std::pair<const char*, const char*> fields[] = {
      {"RobotController", "walkSpeed"},
      {"DinosaurController", "gravity"},
      {"CarController", "steerSpeed"},
      {"FlyerController", "maxAltitude"},
  };
  for (const auto& [type, field] : fields) {
    SCOPED_TRACE(type);
    const engine::TypeInfo* info = registry.find(type);
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->createComponent, nullptr);
    EXPECT_NE(info->findField(field), nullptr);
  }
}

}  // namespace
}  // namespace platform
