/*
 * Turns cameras and map positions into a ViewPoint, and answers questions about what that view
 * shows. cameraView and mapView build the combined matrix together with the eye, fog distance and
 * lens that belong to it. A Frustum then takes its planes from that matrix, so culling and
 * on-screen sizes agree with what is drawn. Changing a projection means keeping lens in step with
 * it.
 */
#include "viewer/view_point.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/camera.h"
#include "engine/core/world.h"

namespace viewer {

namespace {

glm::mat4 poseOf(const engine::SceneObject& o) {
  return glm::translate(glm::mat4(1.0f), o.position()) * glm::mat4_cast(o.rotation());
}

// The engine looks along +Z; GL along -Z.
glm::mat4 viewOf(const glm::mat4& pose) {
  // The flip comes after the inverse, in view space: a point 10 ahead of the camera goes from z =
  // 10 to z = -10.
  return glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * glm::inverse(pose);
}

}  // namespace

const engine::Camera* activeCamera(engine::World& world) {
  const engine::Camera* shown = nullptr;
  for (const engine::Camera* camera : world.findAll<engine::Camera>(true)) {
    // Later enabled cameras overwrite earlier ones, so the last in the search order wins.
    if (camera->isEnabled()) shown = camera;
  }
  return shown;
}

bool ViewPoint::mirrors() const {
  // A plain right-handed view and GL projection turn the handedness over once.
  return glm::determinant(glm::mat3(viewProjection)) > 0;
}

std::optional<glm::vec3> ViewPoint::toWindow(glm::vec3 point, glm::vec2 window) const {
  const glm::vec4 clip = viewProjection * glm::vec4(point, 1.0f);
  // Under a perspective projection w is the depth before the eye; at or below zero the division
  // would mirror the point or blow up.
  if (clip.w <= 1e-4f) return std::nullopt;
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  // The third value is that depth, not GL's. In a 1280 by 720 window the view's middle lands on
  // (640, 360).
  return glm::vec3((ndc.x + 1) * 0.5f * window.x, (1 - ndc.y) * 0.5f * window.y, clip.w);
}

Frustum::Frustum(const ViewPoint& view) : view_(view) {
  const glm::mat4 m = glm::transpose(view.viewProjection);  // its rows as columns
  // A point is inside when -w <= x <= w, and likewise for y and z. Each pair of planes is the last
  // row plus and minus one axis row.
  for (int axis = 0; axis < 3; ++axis) {
    planes_[axis * 2] = m[3] + m[axis];
    planes_[axis * 2 + 1] = m[3] - m[axis];
  }
  // With unit normals the plane test gives a distance in world units, which sees compares with a
  // radius.
  for (glm::vec4& plane : planes_) plane /= glm::length(glm::vec3(plane));
}

bool Frustum::sees(glm::vec3 centre, float radius) const {
  if (glm::distance(centre, view_.eye) - radius > view_.fogDistance) return false;
  return std::all_of(planes_.begin(), planes_.end(), [&](const glm::vec4& plane) {
    return glm::dot(glm::vec3(plane), centre) + plane.w >= -radius;
  });
}

float Frustum::shownRadius(glm::vec3 centre, float radius) const {
  const float depth = (view_.viewProjection * glm::vec4(centre, 1.0f)).w;
  // With a 60 degree view the lens is about 1.73, so a radius of 1 at depth 10 gives 0.173. A
  // centre at or behind the eye counts as 1, large enough to keep its detail.
  return depth > 1e-4f ? radius * view_.lens / depth : 1.0f;
}

ViewPoint cameraView(engine::World& world, float aspect) {
  const engine::Camera* camera = activeCamera(world);
  if (camera == nullptr) {
    const glm::vec3 eye{0, 25, -45};
    const glm::mat4 look = glm::lookAt(eye, glm::vec3(0), glm::vec3(0, 1, 0));
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), aspect, 0.3f, 1000.0f);
    return {projection * look, eye, 400.0f, projection[1][1]};
  }
  const float fov = std::clamp(camera->fieldOfView, 1.0f, 179.0f);
  const float nearPlane = std::max(camera->nearPlane, 0.01f);
  // Keeps the far plane beyond the near one, whatever the camera says.
  const float farPlane = std::max(camera->farPlane, nearPlane * 2.0f);
  const glm::mat4 projection = glm::perspective(glm::radians(fov), aspect, nearPlane, farPlane);
  const engine::SceneObject& eye = camera->sceneObject();
  return {projection * viewOf(poseOf(eye)), eye.position(), std::min(farPlane, 400.0f),
          projection[1][1]};
}

ViewPoint mapView(glm::vec3 centre, float span) {
  const float half = span * 0.5f;
  const glm::vec3 above = centre + glm::vec3(0, 200, 0);
  const glm::mat4 look = glm::lookAt(above, centre, glm::vec3(0, 0, 1));
  // Seen from above with +Z up the map, +X would be on the left: the map is mirrored back.
  const glm::mat4 projection = glm::ortho(half, -half, -half, half, 1.0f, 400.0f);
  // An orthographic w is always 1, so a size on the map doesn't depend on height: a span of 100
  // gives a lens of 1 / 50. The huge fog distance leaves the map practically clear.
  return {projection * look, above, 1e6f, projection[1][1]};
}

}  // namespace viewer
