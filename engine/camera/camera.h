#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace engine {

class World;

// A view from its object in which further is smaller: +Z forward, +Y up. Headless, it only
// maps points of the world onto a screen of the configured size.
class Camera final : public Component {
  MECHSHIFT_TYPE(Camera);

 public:
  static constexpr const char* kMainTag = "MainCamera";

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearPlane = 0.3f;
  float farPlane = 1000.0f;
  glm::vec2 screenSize{1920.0f, 1080.0f};  // pixels

  // x and y in pixels from the bottom-left corner, z the depth along the camera's forward
  // axis. A point behind the camera has a negative z (its x and y come out mirrored).
  [[nodiscard]] glm::vec3 worldToScreenPoint(glm::vec3 point) const;
};

// The first enabled camera on an active object tagged "MainCamera", in load order; or null.
[[nodiscard]] Camera* mainCamera(World& world);

}  // namespace engine
