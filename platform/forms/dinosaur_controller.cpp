/*
 * Exposes the walking fields inherited from WalkController, adding none.
 */
#include "platform/forms/dinosaur_controller.h"

namespace platform {

void DinosaurController::reflect(engine::Reflect<DinosaurController>& r) {
  r.base<WalkController>();
}

}  // namespace platform
