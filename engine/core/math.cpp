#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

namespace engine {
namespace {

constexpr glm::vec3 kRight{1, 0, 0};
constexpr glm::vec3 kUp{0, 1, 0};
constexpr glm::vec3 kForward{0, 0, 1};

// cos(pitch) below this counts as a pole: well above the rounding noise of a float quaternion
// built at exactly +-90 degrees, and the roll it drops moves no axis by more than 1e-5.
constexpr double kPoleCosine = 1e-5;

// Shorter than this counts as zero for a direction.
constexpr float kTinyLength = 1e-6f;

float toWrappedDegrees(double radians) {
  // Rounded to float before wrapping, so a value just below 360 cannot round up to 360.
  return wrapDegrees(static_cast<float>(glm::degrees(radians)));
}

}  // namespace

glm::quat quatFromEuler(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

glm::vec3 eulerFromQuat(glm::quat q) {
  // In double so the angles are exact for the given quaternion, however close to a pole.
  const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(q)));
  // m[column][row]. For R = Ry * Rx * Rz, column 2 (the forward axis) is
  // (sin yaw cos pitch, -sin pitch, cos yaw cos pitch) and row 1 is
  // (sin roll cos pitch, cos roll cos pitch, -sin pitch).
  const double cosPitch = std::hypot(m[2][0], m[2][2]);
  const double pitch = std::atan2(-m[2][1], cosPitch);
  if (cosPitch < kPoleCosine) {
    // With roll 0, column 0 is (cos yaw, 0, -sin yaw).
    return {toWrappedDegrees(pitch), toWrappedDegrees(std::atan2(-m[0][2], m[0][0])), 0.0f};
  }
  const double yaw = std::atan2(m[2][0], m[2][2]);
  const double roll = std::atan2(m[0][1], m[1][1]);
  return {toWrappedDegrees(pitch), toWrappedDegrees(yaw), toWrappedDegrees(roll)};
}

glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
  if (glm::length(forward) < kTinyLength) return glm::quat(1, 0, 0, 0);
  const glm::vec3 f = glm::normalize(forward);
  const float upLength = glm::length(up);
  const glm::vec3 side = upLength < kTinyLength ? glm::vec3(0) : glm::cross(up / upLength, f);
  if (glm::length(side) < kTinyLength) return glm::rotation(kForward, f);
  const glm::vec3 right = glm::normalize(side);
  return glm::quat_cast(glm::mat3(right, glm::cross(f, right), f));
}

float wrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // A tiny negative plus 360 rounds to 360 itself.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

glm::quat nlerp(glm::quat a, glm::quat b, float t) {
  t = glm::clamp(t, 0.0f, 1.0f);
  // q and -q are the same rotation; pick the sign that is nearer a so the blend goes the short way.
  if (glm::dot(a, b) < 0) b = -b;
  return glm::normalize(a * (1 - t) + b * t);
}

float clamp01(float value) {
  return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace engine
