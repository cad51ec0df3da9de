/*
 * Flies a form frame by frame: it turns first, moves forward along the new heading, then applies
 * the climb and the height limits before storing the position once.
 */
#include "platform/forms/flyer_controller.h"

#include <algorithm>

#include "engine/core/world.h"
#include "platform/forms/steering.h"

namespace platform {

void FlyerController::reflect(engine::Reflect<FlyerController>& r) {
  r.field("flySpeed", &FlyerController::flySpeed)
      .field("turnSpeed", &FlyerController::turnSpeed)
      .field("climbSpeed", &FlyerController::climbSpeed)
      .field("minAltitude", &FlyerController::minAltitude)
      .field("maxAltitude", &FlyerController::maxAltitude);
}

void FlyerController::update() {
  const float dt = world().clock().deltaTime();
  const engine::Input& input = world().input();
  engine::SceneObject& object = sceneObject();
  const float heading = headingOf(object.forward()) + input.axis(kHorizontalAxis) * turnSpeed * dt;
  face(object, heading);
  // The heading direction has no vertical part, so this step leaves the height to the climb below.
  // At 39.9 with full climb of 6 and a 0.1 second frame, 40.5 is cut to 40.
  glm::vec3 p = object.position() + headingDirection(heading) * flySpeed * dt;
  // max then min rather than std::clamp: a ceiling set below the floor must not be undefined.
  p.y = std::min(std::max(p.y + input.axis(kVerticalAxis) * climbSpeed * dt, minAltitude),
                 maxAltitude);
  object.setPosition(p);
}

}  // namespace platform
