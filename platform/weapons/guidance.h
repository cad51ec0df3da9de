#pragma once

#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// Geometry of guided missiles: what lies ahead, and turning toward it.
namespace platform {

// The space a missile can see: within range of origin and within halfAngle degrees of forward.
struct SeekCone {
  glm::vec3 origin{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};  // unit length
  float range = 0.0f;
  float halfAngle = 0.0f;
};

// The distance to point when it lies inside the cone.
[[nodiscard]] std::optional<float> distanceInCone(const SeekCone& cone, glm::vec3 point);

// The rotation turned so that its forward axis comes closer to direction by at most maxDegrees,
// about the axis between the two (a direction straight behind turns about the rotation's up).
[[nodiscard]] glm::quat turnToward(glm::quat rotation, glm::vec3 direction, float maxDegrees);

}  // namespace platform
