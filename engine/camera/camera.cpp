#include "engine/camera/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/world.h"

namespace engine {

namespace {

// Keeps the projection finite for fields of view a scene file may set to 0 or 180.
constexpr float kMinFieldOfView = 1.0f;
constexpr float kMaxFieldOfView = 179.0f;
// Depths closer to the camera plane than this project as if at this depth, not to infinity.
constexpr float kMinDepth = 1e-6f;

}  // namespace

void Camera::reflect(Reflect<Camera>& r) {
  r.field("fieldOfView", &Camera::fieldOfView)
      .field("nearPlane", &Camera::nearPlane)
      .field("farPlane", &Camera::farPlane)
      .field("screenSize", &Camera::screenSize)
      .op("WorldToScreenPoint", &Camera::worldToScreenPoint);
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 point) const {
  const SceneObject& object = sceneObject();
  const glm::vec3 local = glm::inverse(object.rotation()) * (point - object.position());
  const float fov = std::clamp(fieldOfView, kMinFieldOfView, kMaxFieldOfView);
  const float halfHeight = std::tan(glm::radians(fov) * 0.5f);
  const float widthPerHeight = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
  const float depth = std::abs(local.z) < kMinDepth ? std::copysign(kMinDepth, local.z) : local.z;
  const glm::vec2 ndc{local.x / (depth * halfHeight * widthPerHeight),
                      local.y / (depth * halfHeight)};
  const glm::vec2 pixels = (ndc + 1.0f) * 0.5f * screenSize;
  return {pixels.x, pixels.y, local.z};
}

Camera* mainCamera(World& world) {
  return world.findFirst<Camera>(true, [](const Camera& camera) {
    return camera.isEnabled() && camera.sceneObject().tag() == Camera::kMainTag;
  });
}

}  // namespace engine
