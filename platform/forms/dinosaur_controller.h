#pragma once

#include "platform/forms/walk_controller.h"

namespace platform {

// The dinosaur form: walks like the robot, faster and turning more heavily.
class DinosaurController final : public WalkController {
  MECHSHIFT_TYPE(DinosaurController);

 public:
  DinosaurController() : WalkController(9.0f, 200.0f) {}
};

}  // namespace platform
