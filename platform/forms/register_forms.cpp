/*
 * Makes the form controllers known to the type registry; the dragon and the helicopter share
 * FlyerController, so four entries serve five forms.
 */
#include "platform/forms/register_forms.h"

#include "platform/forms/car_controller.h"
#include "platform/forms/dinosaur_controller.h"
#include "platform/forms/flyer_controller.h"
#include "platform/forms/robot_controller.h"

namespace platform {

void registerFormTypes(engine::TypeRegistry& r) {
  r.add<RobotController>();
  r.add<DinosaurController>();
  r.add<CarController>();
  r.add<FlyerController>();
}

}  // namespace platform
