/*
 * Orbits a target by two input axes and then lets the object's noise shake the result. The frame
 * latch guards the whole of advance, so a second caller in the same frame neither turns the camera
 * twice nor places it again.
 */
#include "platform/rig/follow_camera.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "platform/rig/axis_provider.h"
#include "platform/rig/camera_noise.h"

namespace platform {

void FollowCamera::reflect(engine::Reflect<FollowCamera>& r) {
  r.field("follow", &FollowCamera::follow)
      .field("distance", &FollowCamera::distance)
      .field("height", &FollowCamera::height)
      .field("xAxisName", &FollowCamera::xAxisName)
      .field("yAxisName", &FollowCamera::yAxisName)
      .field("orbitSpeed", &FollowCamera::orbitSpeed)
      .field("priority", &FollowCamera::priority)
      .property("yaw", &FollowCamera::yaw)
      .property("pitch", &FollowCamera::pitch);
}

void FollowCamera::advance() {
  if (!advanced_.firstIn(world().clock().frameCount())) return;
  if (const engine::SceneObject* target = follow.get()) {
    orbit(world().clock().deltaTime());
    place(*target);
  }
  // Comes after place, which overwrites any earlier offset, and outside the target test, so a
  // camera with nothing to follow can still shake.
  if (CameraNoise* noise = noise_.on(sceneObject())) noise->apply();
}

void FollowCamera::orbit(float dt) {
  const float turn = orbitSpeed * dt;
  yaw_ = engine::wrapDegrees(yaw_ + rigAxis(world(), xAxisName) * turn);
  // Yaw wraps round but pitch stops at its limits. At full axis, speed 180 and a 0.02 s frame,
  // each turns by 3.6 degrees.
  pitch_ = std::clamp(pitch_ + rigAxis(world(), yAxisName) * turn, kMinPitch, kMaxPitch);
}

void FollowCamera::place(const engine::SceneObject& target) {
  const glm::vec3 focus = target.position();
  const glm::quat rotation = engine::quatFromEuler({pitch_, yaw_, 0.0f});
  engine::SceneObject& self = sceneObject();
  // Height turns with the pitch too, as the whole offset is rotated. At yaw and pitch 0 the
  // defaults give focus + (0, 2, -6).
  self.setPosition(focus + rotation * glm::vec3(0.0f, height, -distance));
  self.lookAt(focus);
}

}  // namespace platform
