#pragma once

#include <glm/gtc/quaternion.hpp>

// Rotation helpers. Axes: +X right, +Y up, +Z forward. Rotations use glm's right-handed math
// unchanged, so a positive pitch about +X turns forward (+Z) down towards -Y, and a positive yaw
// about +Y turns forward towards +X.
namespace engine {

// Euler angles in degrees (x = pitch, y = yaw, z = roll), applied roll about Z first, then
// pitch about X, then yaw about the vertical Y last:
// angleAxis(yaw, Y) * angleAxis(pitch, X) * angleAxis(roll, Z).
[[nodiscard]] glm::quat quatFromEuler(glm::vec3 degrees);

// The inverse of quatFromEuler, each angle in [0, 360), pitch within 90 degrees of level (so in
// [0, 90] or [270, 360)). At a pole (pitch +-90) yaw and roll turn about the same axis; roll is
// then 0 and yaw carries the whole turn.
[[nodiscard]] glm::vec3 eulerFromQuat(glm::quat q);

// The rotation taking +Z onto forward with +Y as close to up as possible. A zero forward gives
// the identity; a forward parallel to up (or a zero up) gives the shortest turn of +Z onto
// forward, so looking straight up or down keeps yaw 0.
[[nodiscard]] glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});

// Into [0, 360); NaN and infinities give NaN.
[[nodiscard]] float wrapDegrees(float degrees);

// Normalised linear interpolation from a (t = 0) to b (t = 1), t clamped to [0, 1], taking the
// shorter of the two ways round.
[[nodiscard]] glm::quat nlerp(glm::quat a, glm::quat b, float t);

// Kept in [0, 1] (volumes, fills, fades); NaN, as a 0/0 ratio from game code gives, reads as 0.
[[nodiscard]] float clamp01(float value);

}  // namespace engine
