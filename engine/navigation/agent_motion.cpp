#include "engine/navigation/agent_motion.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"

namespace engine {

namespace {
constexpr float kTurnSpeed = 0.05f;  // metres per second: slower drift does not turn the agent
constexpr float kThere = 1e-4f;      // metres: closer than this counts as arrived
}  // namespace

void turnToward(SceneObject& object, glm::vec3 velocity, float maxDegrees) {
  if (std::hypot(velocity.x, velocity.z) < kTurnSpeed) return;
  const glm::vec3 forward = object.forward();
  // Yaw about +Y, 0 along +Z, positive towards +X.
  const float current = glm::degrees(std::atan2(forward.x, forward.z));
  const float wanted = glm::degrees(std::atan2(velocity.x, velocity.z));
  const float turn = std::clamp(std::remainder(wanted - current, 360.0f), -maxDegrees, maxDegrees);
  object.setRotation(glm::angleAxis(glm::radians(current + turn), glm::vec3(0.0f, 1.0f, 0.0f)));
}

float flatDistance(glm::vec3 a, glm::vec3 b) {
  return std::hypot(b.x - a.x, b.z - a.z);
}

StraightStep stepStraight(glm::vec3 position, glm::vec3 velocity, glm::vec3 destination,
                          const StraightLimits& limits, float dt) {
  const float distance = flatDistance(position, destination);
  const float left = distance - limits.stoppingDistance;
  if (left <= kThere) return {position, glm::vec3(0.0f), true};
  const glm::vec3 way =
      glm::vec3(destination.x - position.x, 0.0f, destination.z - position.z) / distance;
  // The fastest speed from which it can still brake to a stand in what is left.
  const float braking = std::sqrt(2.0f * limits.acceleration * left);
  const float current = std::max(0.0f, glm::dot(velocity, way));
  const float speed = std::min({limits.speed, braking, current + limits.acceleration * dt});
  const float step = speed * dt;
  if (step >= left) return {position + way * left, glm::vec3(0.0f), true};
  return {position + way * step, way * speed, false};
}

}  // namespace engine
