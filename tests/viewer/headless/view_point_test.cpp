/*
 * Checks which spheres a view can see, how large they appear and whether the view mirrors the
 * scene. A perspective view built by hand is set against the overhead map view and a camera from
 * the engine.
 */
#include "viewer/view_point.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/camera.h"
#include "engine/core/world.h"

namespace viewer {
namespace {

// From the origin along -Z, a 60 degree field of view, fog ending at 100 metres.
ViewPoint lookingDownMinusZ() {
  const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f);
  const glm::mat4 look = glm::lookAt(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
  return {projection * look, glm::vec3(0), 100.0f, projection[1][1]};
}

TEST(ViewerFrustum, SeesWhatIsInFrontAndShortOfTheFog) {
  const Frustum frustum(lookingDownMinusZ());
  // At depth 10 the view reaches 10 * tan 30 = 5.77 up and 10.26 sideways. A sphere counts as seen
  // when any part reaches in: at depth 102 a radius of 3 comes to 99, short of the fog at 100.
  const struct {
    glm::vec3 centre;
    float radius;
    bool seen;
  } cases[] = {
      {{0, 0, -10}, 1, true},    {{0, 0, 10}, 1, false},    // behind the eye
      {{0, 30, -10}, 1, false},  {{0, 30, -10}, 30, true},  // above, unless it reaches in
      {{-40, 0, -10}, 1, false}, {{0, 0, -99}, 0.5f, true}, {{0, 0, -102}, 1, false},  // in the fog
      {{0, 0, -102}, 3, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(frustum.sees(c.centre, c.radius), c.seen)
        << c.centre.x << ' ' << c.centre.y << ' ' << c.centre.z << " r " << c.radius;
  }
}

TEST(ViewerFrustum, FarThingsAreSmallOnScreenAndTheMapsScaleIsItsSpan) {
  const Frustum near(lookingDownMinusZ());
  // The radius is scaled by 1 / tan 30 = 1.732 and divided by the depth, so twice the distance
  // halves it.
  EXPECT_NEAR(near.shownRadius({0, 0, -10}, 1), 0.1732f, 1e-3f);
  EXPECT_NEAR(near.shownRadius({0, 0, -20}, 1), 0.0866f, 1e-3f);
  EXPECT_EQ(near.shownRadius({0, 0, 5}, 1), 1.0f) << "behind the eye counts as large";
  // A span of 40 reaches 20 each way: radius 2 shows as 2 / 20 = 0.1, and a sphere at 23 comes
  // only to 21.5.
  const Frustum map(mapView({0, 0, 0}, 40));
  EXPECT_NEAR(map.shownRadius({10, 0, 10}, 2), 0.1f, 1e-4f);
  EXPECT_TRUE(map.sees({19, 0, 0}, 1.5f));
  EXPECT_FALSE(map.sees({0, 0, 23}, 1.5f));
}

TEST(ViewerFrustum, TheMapAndTheEnginesCamerasMirrorAPlainViewDoesNot) {
  EXPECT_FALSE(lookingDownMinusZ().mirrors());
  EXPECT_TRUE(mapView({0, 0, 0}, 40).mirrors());
  engine::World world;
  world.createObject("Eye").add<engine::Camera>();
  EXPECT_TRUE(cameraView(world, 16.0f / 9.0f).mirrors());
}

}  // namespace
}  // namespace viewer
