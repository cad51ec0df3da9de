/*
 * Drives the camera rig with axis values the tests choose, and checks where follow cameras, the
 * main camera and the noise end up. Axis values turn a FollowCamera around its target, a
 * FollowRigController copies the active camera's placement to the main camera, and CameraNoise
 * adds a bounded offset to the object it sits on. Expected places are computed separately from
 * each camera's angles, so a difference from them is either an error or the noise. The last test
 * loads a noise profile from a content folder it writes itself.
 */
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/camera/camera.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "platform/rig/axis_provider.h"
#include "platform/rig/camera_noise.h"
#include "platform/rig/follow_camera.h"
#include "platform/rig/follow_rig_controller.h"
#include "tests/platform/platform_world.h"

namespace platform {
namespace {

using engine::SceneObject;
using engine::World;

// Compares by distance, so the tolerance bounds the whole error rather than each axis, and a
// failure prints both points.
void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(glm::distance(actual, expected), 0.0f, tolerance)
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

// A player at (10, 0, 5) and two axes the test sets directly.
struct Rig {
  World world;
  float x = 0.0f;
  float y = 0.0f;
  SceneObject& player = world.createObject("Player");

  Rig() {
    player.setPosition({10, 0, 5});
    // The provider captures this and reads x and y whenever it is asked, so a test can change them
    // between steps. The Rig must therefore stay at the same address while its world runs.
    setAxisProvider(world, [this](std::string_view name) {
      return name == "Mouse X" ? x : (name == "Mouse Y" ? y : 0.0f);
    });
  }
  FollowCamera& followCamera(const char* name, int priority = 10) {
    FollowCamera& camera = world.createObject(name).add<FollowCamera>();
    camera.follow = &player;
    camera.priority = priority;
    return camera;
  }
  SceneObject& mainCamera() {
    SceneObject& eye = world.createObject("Main Camera");
    eye.setTag(engine::Camera::kMainTag);
    eye.add<engine::Camera>();
    return eye;
  }
  // Where a follow camera belongs for its current angles, without noise.
  glm::vec3 placement(const FollowCamera& camera) const {
    // The offset (0, height, -distance) lies behind the player and is turned with the camera. With
    // height 2, distance 6 and a yaw of 90 degrees, (0, 2, -6) becomes (-6, 2, 0).
    const glm::quat turn = engine::quatFromEuler({camera.pitch(), camera.yaw(), 0.0f});
    return player.position() + turn * glm::vec3(0, camera.height, -camera.distance);
  }
};

TEST(RigAxis, ReadsTheWorldsInputUntilReplacedAndAgainOnceRestored) {
  World world;
  World other;
  world.input().setAxis("Mouse X", 0.25f);
  other.input().setAxis("Mouse X", 0.5f);
  EXPECT_EQ(rigAxis(world, "Mouse X"), 0.25f);
  AxisProvider original = setAxisProvider(
      world, [](std::string_view name) { return name == "Mouse X" ? 2.0f : -1.0f; });
  // The previous provider is handed back, and it is empty here because the world was still reading
  // its own input.
  EXPECT_FALSE(original);
  EXPECT_EQ(rigAxis(world, "Mouse X"), 2.0f);
  EXPECT_EQ(rigAxis(world, "Mouse Y"), -1.0f);
  EXPECT_EQ(rigAxis(other, "Mouse X"), 0.5f);  // each world has its own source
  // Putting the empty provider back restores reading from the input, where "Mouse X" is still
  // 0.25.
  AxisProvider replaced = setAxisProvider(world, std::move(original));
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced("Mouse X"), 2.0f);
  EXPECT_EQ(rigAxis(world, "Mouse X"), 0.25f);
}

TEST(RigFollow, OrbitsTheTargetByTheAxesAndLooksAtIt) {
  // 180 degrees per second per unit of axis: 3 degrees a frame at full tilt.
  const struct {
    float x, y;
    int frames;
    float yaw, pitch;
    glm::vec3 offset;  // from the player
  } cases[] = {
      {0.0f, 0.0f, 10, 0.0f, 0.0f, {0, 2, -6}},
      {1.0f, 0.0f, 30, 90.0f, 0.0f, {-6, 2, 0}},
      {-1.0f, 0.0f, 30, 270.0f, 0.0f, {6, 2, 0}},
      {0.0f, 1.0f, 60, 0.0f, FollowCamera::kMaxPitch, {}},
      {0.0f, -1.0f, 60, 0.0f, FollowCamera::kMinPitch, {}},
      {0.5f, 0.5f, 20, 30.0f, 30.0f, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("axes " + std::to_string(c.x) + ", " + std::to_string(c.y));
    Rig rig;
    FollowCamera& camera = rig.followCamera("Follow");
    rig.x = c.x;
    rig.y = c.y;
    // At 3 degrees a frame, 30 frames give a yaw of 90, or 270 when turning the other way, as yaw
    // wraps. Sixty frames of pitch would reach 180 but stop at the limit. Half an axis for 20
    // frames gives 30.
    steps(rig.world, c.frames);
    EXPECT_NEAR(camera.yaw(), c.yaw, 1e-3f);
    EXPECT_NEAR(camera.pitch(), c.pitch, 1e-3f);
    const SceneObject& eye = camera.sceneObject();
    // A zero offset marks a case with no hand-written position; only the computed placement is
    // checked there.
    if (c.offset != glm::vec3(0)) expectNear(eye.position(), rig.player.position() + c.offset);
    expectNear(eye.position(), rig.placement(camera));
    // Turning keeps the length of the offset, so at any angle the distance is sqrt(2 * 2 + 6 * 6).
    EXPECT_NEAR(glm::distance(eye.position(), rig.player.position()), std::sqrt(40.0f), 1e-4f);
    const glm::vec3 toPlayer = glm::normalize(rig.player.position() - eye.position());
    // Both vectors have unit length, so a dot product of 1 means the camera looks straight at the
    // player.
    EXPECT_NEAR(glm::dot(eye.forward(), toPlayer), 1.0f, 1e-5f);
  }
}

TEST(RigFollow, KeepsUpWithAMovingTargetAndWaitsWithoutOne) {
  Rig rig;
  FollowCamera& camera = rig.followCamera("Follow");
  rig.world.step();
  rig.player.setPosition({-4, 3, 20});
  rig.world.step();
  // The camera is in its new place within the same step, without smoothing: (-4, 3, 20) plus (0,
  // 2, -6).
  expectNear(camera.sceneObject().position(), glm::vec3(-4, 5, 14));
  rig.world.destroy(rig.player);
  // With the target gone the axis must not build up either, or the camera would jump by the stored
  // angle on its next target.
  rig.x = 1.0f;
  steps(rig.world, 3);
  expectNear(camera.sceneObject().position(), glm::vec3(-4, 5, 14));
  EXPECT_EQ(camera.yaw(), 0.0f);
}

TEST(RigController, PutsTheMainCameraWhereTheHighestPriorityCameraIsThisFrame) {
  Rig rig;
  // The controller comes first, so its update runs before the cameras' own.
  auto& controller = rig.world.createObject("Rig").add<FollowRigController>();
  SceneObject& main = rig.mainCamera();
  FollowCamera& low = rig.followCamera("Low", 5);
  low.distance = 3.0f;
  FollowCamera& high = rig.followCamera("High", 20);
  high.distance = 9.0f;
  // Same priority as "High" but created later: on a tie the earlier camera is expected to stay
  // active.
  FollowCamera& tie = rig.followCamera("Tie", 20);
  tie.distance = 12.0f;
  rig.x = 1.0f;
  rig.world.step();
  EXPECT_EQ(controller.activeCamera(), &high);
  EXPECT_NEAR(high.yaw(), 3.0f, 1e-4f);  // orbited once, though both updates advance it
  // The main camera must match this frame's placement; a copy of the previous frame's would lag 3
  // degrees behind.
  expectNear(main.position(), high.sceneObject().position());
  EXPECT_NEAR(glm::dot(main.forward(), high.sceneObject().forward()), 1.0f, 1e-6f);

  // A disabled component and an inactive object both take a camera out of the choice, which leaves
  // the one with priority 5.
  high.setEnabled(false);
  tie.sceneObject().setActive(false);
  rig.world.step();
  EXPECT_EQ(controller.activeCamera(), &low);
  expectNear(main.position(), rig.placement(low));

  // Without its controller the main camera stays put, while the low camera goes on orbiting since
  // x is still 1.
  controller.setEnabled(false);
  const glm::vec3 parked = main.position();
  steps(rig.world, 5);
  expectNear(main.position(), parked, 0.0f);
  EXPECT_GT(glm::distance(low.sceneObject().position(), parked), 0.1f);
}

TEST(RigNoise, ShakesWithinTheAmplitudeWhileSetAndStopsWhenCleared) {
  World world;
  NoiseProfile profile;
  profile.amplitude = 0.5f;
  profile.frequency = 0.0f;  // a new offset every frame
  SceneObject& eye = world.createObject("Eye");
  const glm::vec3 rest{1, 2, 3};
  eye.setLocalPosition(rest);
  CameraNoise& noise = eye.add<CameraNoise>();
  steps(world, 3);
  EXPECT_FALSE(noise.isShaking());
  EXPECT_EQ(eye.localPosition(), rest);

  noise.setProfile(&profile);
  // Setting a profile counts as shaking at once, before any step has moved the object.
  EXPECT_TRUE(noise.isShaking());
  std::vector<glm::vec3> offsets;
  for (int frame = 0; frame < 30; ++frame) {
    world.step();
    const glm::vec3 offset = eye.localPosition() - rest;
    EXPECT_LE(std::abs(offset.x), 0.5f);
    EXPECT_LE(std::abs(offset.y), 0.5f);
    EXPECT_LE(std::abs(offset.z), 0.5f);
    // The noise is added to the rest position, so subtracting that gives the offset back, apart
    // from rounding.
    expectNear(noise.offset(), offset, 1e-5f);
    if (!offsets.empty()) {
      EXPECT_NE(offset, offsets.back()) << "frame " << frame;
    }
    offsets.push_back(offset);
  }

  noise.clearProfile();
  EXPECT_FALSE(noise.isShaking());
  // Clearing puts the object back immediately, without waiting for a step.
  EXPECT_EQ(eye.localPosition(), rest);
  steps(world, 3);
  EXPECT_EQ(eye.localPosition(), rest);
  EXPECT_EQ(noise.offset(), glm::vec3(0));
}

TEST(RigNoise, HoldsEachOffsetForItsPeriodAndReplaysForASeed) {
  // Records the offset before the first step and then each change, so the result is the sequence
  // of distinct offsets for that seed.
  auto shake = [](uint64_t seed) {
    World world(platformContent(seed));
    NoiseProfile profile;
    profile.frequency = 10.0f;  // a new offset every 6 frames
    CameraNoise& noise = world.createObject("Eye").add<CameraNoise>();
    noise.setProfile(&profile);
    std::vector<glm::vec3> seen{noise.offset()};
    for (int frame = 0; frame < 60; ++frame) {
      world.step();
      if (noise.offset() != seen.back()) seen.push_back(noise.offset());
    }
    return seen;
  };
  const std::vector<glm::vec3> first = shake(7);
  // One starting value, and 60 / 6 = 10 changes.
  EXPECT_EQ(first.size(), 11u);
  EXPECT_EQ(shake(7), first);
  EXPECT_NE(shake(8), first);
}

TEST(RigNoise, ShakesTheMainCameraOnTopOfTheFollowCamerasPlacement) {
  Rig rig;
  rig.world.createObject("Rig").add<FollowRigController>();
  SceneObject& main = rig.mainCamera();
  FollowCamera& camera = rig.followCamera("Follow");
  NoiseProfile profile;
  profile.amplitude = 0.3f;
  profile.frequency = 0.0f;
  CameraNoise& noise = camera.sceneObject().add<CameraNoise>();
  noise.setProfile(&profile);
  rig.x = 1.0f;
  float largest = 0.0f;
  for (int frame = 0; frame < 20; ++frame) {
    rig.world.step();
    // The placement is computed from the angles alone, so what remains is the noise carried over
    // from the follow camera's object to the main camera.
    const glm::vec3 shaken = main.position() - rig.placement(camera);
    EXPECT_LE(std::max({std::abs(shaken.x), std::abs(shaken.y), std::abs(shaken.z)}), 0.3f + 1e-4f);
    expectNear(shaken, noise.offset());
    largest = std::max(largest, glm::length(shaken));
  }
  // Guards against a shake of zero, which would pass the bounds above.
  EXPECT_GT(largest, 0.05f);
  noise.clearProfile();
  rig.world.step();
  expectNear(main.position(), rig.placement(camera));
}

TEST(RigNoise, ScriptsSetAndClearProfilesByName) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folders.
  const fs::path dir = fs::temp_directory_path() / ("mechshift-rig-" + std::to_string(::getpid()));
  fs::create_directories(dir / "assets");
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the world is made.
  std::ofstream(dir / "assets" / "noise.json")
      << R"({"NoiseProfile": {"Quake": {"amplitude": 0.2, "frequency": 5}}})";
  engine::WorldConfig config = platformContent();
  // Only the folder changes; the config keeps the modules that know the platform's types.
  config.contentDir = dir.string();
  {
    World world(config);
    CameraNoise& noise = world.createObject("Eye").add<CameraNoise>();
    const std::vector<engine::Value> quake{engine::Value::of("Quake")};
    engine::callOperation(noise, "SetProfileByName", quake);
    ASSERT_TRUE(noise.isShaking());
    EXPECT_EQ(noise.profile->amplitude, 0.2f);
    const std::vector<engine::Value> missing{engine::Value::of("Missing")};
    engine::callOperation(noise, "SetProfileByName", missing);
    // An unknown name leaves the current profile in place and logs the object and the name.
    EXPECT_EQ(noise.profile.name(), "Quake");
    EXPECT_TRUE(world.log().contains("/Eye"));
    EXPECT_TRUE(world.log().contains("\"Missing\""));
    engine::callOperation(noise, "ClearProfile", {});
    EXPECT_FALSE(noise.isShaking());
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace platform
