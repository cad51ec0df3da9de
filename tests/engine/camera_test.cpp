/*
 * Checks how a camera turns world points into screen points and how a world picks its main camera.
 * The projection tests share a fixture with one camera, whose screen is 1920 by 1080 until a test
 * changes it. In a result, x and y are pixels counted from the bottom left corner, and z is the
 * distance ahead of the camera, negative behind it. The choice of main camera depends on tag,
 * enabled and active state, and on the order in which the objects were created.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/camera/register_camera.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/reflect/registry.h"

namespace engine {
namespace {

struct CameraProjection : testing::Test {
  World world;
  // Members are initialised in declaration order, so the world must stay above the camera that is
  // created in it.
  Camera& camera = world.createObject("Eye").add<Camera>();
};

TEST_F(CameraProjection, PointsLandOnTheirSideOfTheScreen) {
  // Sign of (x - centre), (y - centre) and z; the camera sits at the origin facing +Z.
  const struct {
    const char* what;
    glm::vec3 point;
    int x, y, z;
  } cases[] = {
      {"ahead", {0, 0, 10}, 0, 0, 1},   {"left", {-2, 0, 10}, -1, 0, 1},
      {"right", {2, 0, 10}, 1, 0, 1},   {"up", {0, 2, 10}, 0, 1, 1},
      {"down", {0, -2, 10}, 0, -1, 1},  {"up right", {1, 1, 5}, 1, 1, 1},
      {"behind", {0, 0, -5}, 0, 0, -1},
  };
  // Anything within 0.001 of zero counts as zero, so rounding in the projection cannot turn a
  // centred point into a left or right one.
  auto sign = [](float v) { return std::abs(v) < 1e-3f ? 0 : (v > 0 ? 1 : -1); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const glm::vec3 screen = camera.worldToScreenPoint(c.point);
    EXPECT_EQ(sign(screen.x - 960.0f), c.x);
    EXPECT_EQ(sign(screen.y - 540.0f), c.y);
    EXPECT_EQ(sign(screen.z), c.z);
  }
}

TEST_F(CameraProjection, EdgesOfTheViewMeetTheEdgesOfTheScreen) {
  camera.screenSize = {800, 400};
  const float depth = 7.0f;
  // Half of the 60 degree view is 30 degrees, so at depth 7 the top edge is about 4.04 up. The 800
  // by 400 screen is twice as wide as high, which puts the right edge at 2 * 4.04 = 8.08.
  const float halfHeight = depth * std::tan(glm::radians(30.0f));  // 60 degrees vertical
  const glm::vec3 topRight = camera.worldToScreenPoint({2 * halfHeight, halfHeight, depth});
  EXPECT_NEAR(topRight.x, 800.0f, 1e-2f);
  EXPECT_NEAR(topRight.y, 400.0f, 1e-2f);
  EXPECT_NEAR(topRight.z, depth, 1e-5f);
  const glm::vec3 bottomLeft = camera.worldToScreenPoint({-2 * halfHeight, -halfHeight, depth});
  EXPECT_NEAR(bottomLeft.x, 0.0f, 1e-2f);
  EXPECT_NEAR(bottomLeft.y, 0.0f, 1e-2f);
}

TEST_F(CameraProjection, UsesTheCameraObjectsPlacement) {
  // Turned to face +X from (5, 1, 0): a point further along +X is dead ahead.
  camera.sceneObject().setPositionAndRotation({5, 1, 0}, quatFromEuler({0, 90, 0}));
  // From x = 5 to x = 9 is 4 units straight ahead, which is the z expected below; the point at x =
  // 1 lies 4 units behind.
  const glm::vec3 ahead = camera.worldToScreenPoint({9, 1, 0});
  EXPECT_NEAR(ahead.x, 960.0f, 1e-2f);
  EXPECT_NEAR(ahead.y, 540.0f, 1e-2f);
  EXPECT_NEAR(ahead.z, 4.0f, 1e-5f);
  // The camera's right is now -Z.
  EXPECT_GT(camera.worldToScreenPoint({9, 1, -1}).x, 960.0f);
  EXPECT_LT(camera.worldToScreenPoint({1, 1, 0}).z, 0.0f);
}

TEST_F(CameraProjection, BadSettingsStayFinite) {
  const struct {
    float fieldOfView;
    glm::vec2 screen;
  } cases[] = {{0.0f, {1920, 1080}}, {180.0f, {1920, 1080}}, {60.0f, {0, 0}}};
  for (const auto& c : cases) {
    camera.fieldOfView = c.fieldOfView;
    camera.screenSize = c.screen;
    // The second point lies in the camera's own plane, where a perspective divide would be by
    // zero. Each bad setting is tried with both points.
    for (glm::vec3 point : {glm::vec3(1, 1, 5), glm::vec3(1, 1, 0)}) {
      const glm::vec3 screen = camera.worldToScreenPoint(point);
      EXPECT_TRUE(std::isfinite(screen.x) && std::isfinite(screen.y))
          << "fov " << c.fieldOfView << " point z " << point.z;
    }
  }
}

TEST(CameraMain, IsTheFirstEnabledCameraOnAnActiveTaggedObject) {
  World world;
  auto tagged = [&](const char* name) -> Camera& {
    SceneObject& object = world.createObject(name);
    object.setTag(Camera::kMainTag);
    return object.add<Camera>();
  };
  world.createObject("Untagged").add<Camera>();
  EXPECT_EQ(mainCamera(world), nullptr);
  Camera& disabled = tagged("Disabled");
  disabled.setEnabled(false);
  Camera& inactive = tagged("Inactive");
  inactive.sceneObject().setActive(false);
  EXPECT_EQ(mainCamera(world), nullptr);
  Camera& main = tagged("Main");
  EXPECT_EQ(mainCamera(world), &main);
  // This camera was created before Main, so it takes over as soon as it is enabled, and Main
  // returns once it is destroyed, without a step in between.
  disabled.setEnabled(true);
  EXPECT_EQ(mainCamera(world), &disabled);
  world.destroy(disabled.sceneObject());
  EXPECT_EQ(mainCamera(world), &main);
}

TEST(CameraTypes, AreRegisteredWithTheirFields) {
  TypeRegistry registry;
  registerCameraTypes(registry);
  const TypeInfo* type = registry.find("Camera");
  // A missing type ends the test here, before the loop would go through a null pointer.
  ASSERT_NE(type, nullptr);
  for (const char* field : {"fieldOfView", "nearPlane", "farPlane", "screenSize"}) {
    EXPECT_NE(type->findField(field), nullptr) << field;
  }
}

}  // namespace
}  // namespace engine
