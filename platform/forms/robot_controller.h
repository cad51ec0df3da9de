#pragma once

#include "platform/forms/walk_controller.h"

namespace platform {

// The walking robot form.
class RobotController final : public WalkController {
  MECHSHIFT_TYPE(RobotController);

 public:
  RobotController() : WalkController(6.0f, 360.0f) {}
};

}  // namespace platform
