/*
 * Exposes the walking fields inherited from WalkController, adding none.
 */
#include "platform/forms/robot_controller.h"

namespace platform {

void RobotController::reflect(engine::Reflect<RobotController>& r) {
  r.base<WalkController>();
}

}  // namespace platform
