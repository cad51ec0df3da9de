#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/kept_lookup.h"
#include "engine/reflect/reflect.h"
#include "platform/rig/frame_latch.h"

namespace platform {

class CameraNoise;

// A camera position orbiting a target: two input axes turn it round (yaw) and up or down
// (pitch), and it keeps its object at a distance behind and above the target, looking at it.
// The rig's controller copies the pose of the active one onto the main camera.
class FollowCamera final : public engine::Component {
  MECHSHIFT_TYPE(FollowCamera);

 public:
  static constexpr float kMinPitch = -30.0f;
  static constexpr float kMaxPitch = 70.0f;

  engine::Ref<engine::SceneObject> follow;
  float distance = 6.0f;
  float height = 2.0f;
  std::string xAxisName = "Mouse X";  // turns round the target
  std::string yAxisName = "Mouse Y";  // positive raises the camera
  float orbitSpeed = 180.0f;          // degrees per second of game time per unit of axis
  int priority = 10;                  // the highest enabled one is the active camera

  [[nodiscard]] float yaw() const { return yaw_; }
  [[nodiscard]] float pitch() const { return pitch_; }

  // Orbits by this frame's axes and places the object, then its noise. Runs once a frame,
  // whoever calls first (its own update or the controller), so that the main camera gets
  // this frame's pose whatever the update order.
  void advance();

 protected:
  void update() override { advance(); }

 private:
  void orbit(float dt);
  void place(const engine::SceneObject& target);

  float yaw_ = 0.0f;    // degrees about +Y; 0 puts the camera on the target's -Z side
  float pitch_ = 0.0f;  // degrees about +X; positive looks down from above
  FrameLatch advanced_;
  engine::KeptLookup<CameraNoise> noise_;
};

}  // namespace platform
