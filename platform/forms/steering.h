#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/object.h"

// What the form controllers share: the touch-stick axes and headings on the ground plane.
namespace platform {

inline constexpr std::string_view kHorizontalAxis = "Horizontal";
inline constexpr std::string_view kVerticalAxis = "Vertical";

// Degrees of yaw of a direction on the ground plane: 0 along +Z, 90 along +X.
[[nodiscard]] float headingOf(glm::vec3 direction);
// The unit ground-plane direction of a heading.
[[nodiscard]] glm::vec3 headingDirection(float degrees);
// from turned toward to by at most maxStep degrees, the shorter way round.
[[nodiscard]] float turnHeading(float from, float to, float maxStep);
// Stands the object upright, facing the heading.
void face(engine::SceneObject& object, float degrees);

}  // namespace platform
