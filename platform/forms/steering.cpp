/*
 * Converts between ground-plane directions and yaw angles in degrees, and limits turns, for the
 * form controllers.
 */
#include "platform/forms/steering.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/math.h"

namespace platform {

float headingOf(glm::vec3 direction) {
  // x comes before z so that +Z reads as 0; the height is ignored.
  return glm::degrees(std::atan2(direction.x, direction.z));
}

glm::vec3 headingDirection(float degrees) {
  const float r = glm::radians(degrees);
  return {std::sin(r), 0.0f, std::cos(r)};
}

float turnHeading(float from, float to, float maxStep) {
  // The signed difference in (-180, 180], so the turn goes the shorter way.
  const float delta = 180.0f - engine::wrapDegrees(180.0f - (to - from));
  // From 170 to -170 the difference is 20, so a maxStep of 5 gives 175. The result is not wrapped:
  // a maxStep of 30 gives 190.
  return from + std::clamp(delta, -maxStep, maxStep);
}

void face(engine::SceneObject& object, float degrees) {
  // Replaces the whole rotation, so any pitch or roll is lost.
  object.setRotation(engine::quatFromEuler({0.0f, degrees, 0.0f}));
}

}  // namespace platform
