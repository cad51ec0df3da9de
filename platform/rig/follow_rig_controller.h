#pragma once

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace platform {

class FollowCamera;

// The camera rig's controller: each frame, while enabled, it advances the active follow
// camera and copies its pose onto the main camera's object.
class FollowRigController final : public engine::Component {
  MECHSHIFT_TYPE(FollowRigController);

 public:
  // The enabled follow camera on an active object with the highest priority; on a tie the
  // first in load order. Null when there is none.
  [[nodiscard]] FollowCamera* activeCamera() const;

 protected:
  void update() override;
};

}  // namespace platform
