/*
 * Cone test and limited turn for homing projectiles, both stateless and built on the angle between
 * unit vectors. Angles come in as degrees and are compared in radians.
 */
#include "platform/weapons/guidance.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Shorter than this counts as no direction at all.
constexpr float kTiny = 1e-6f;

float angleBetween(glm::vec3 a, glm::vec3 b) {
  // Rounding can push the dot product of unit vectors just past 1, where acos gives NaN.
  return std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
}

}  // namespace

std::optional<float> distanceInCone(const SeekCone& cone, glm::vec3 point) {
  const glm::vec3 offset = point - cone.origin;
  const float distance = glm::length(offset);
  if (distance > cone.range) return std::nullopt;
  // A point at the origin itself is ahead of nothing.
  if (distance < kTiny) return std::nullopt;
  if (angleBetween(cone.forward, offset / distance) > glm::radians(cone.halfAngle)) {
    return std::nullopt;
  }
  return distance;
}

glm::quat turnToward(glm::quat rotation, glm::vec3 direction, float maxDegrees) {
  if (glm::length(direction) < kTiny) return rotation;
  const glm::vec3 forward = rotation * kForward;
  const glm::vec3 wanted = glm::normalize(direction);
  const float angle = angleBetween(forward, wanted);
  if (angle < kTiny) return rotation;
  glm::vec3 axis = glm::cross(forward, wanted);
  // Opposite directions have a zero cross product, which cannot be normalized into an axis.
  if (glm::length(axis) < kTiny) axis = rotation * kUp;
  // At 90 degrees off with maxDegrees 30 it turns 30; at 10 off it turns just 10. A negative limit
  // counts as 0.
  const float step = std::min(angle, glm::radians(std::max(maxDegrees, 0.0f)));
  return glm::normalize(glm::angleAxis(step, glm::normalize(axis)) * rotation);
}

}  // namespace platform
