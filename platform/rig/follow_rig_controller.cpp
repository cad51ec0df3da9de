/*
 * Picks one follow camera anew on each update and copies its pose to the main camera, doing
 * nothing when either is absent.
 */
#include "platform/rig/follow_rig_controller.h"

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "platform/rig/follow_camera.h"

namespace platform {

void FollowRigController::reflect(engine::Reflect<FollowRigController>& /*r*/) {}

FollowCamera* FollowRigController::activeCamera() const {
  FollowCamera* best = nullptr;
  world().forEachOf<FollowCamera>(
      [&best](FollowCamera& camera) {
        // Strictly greater keeps the first camera visited on a tie: priorities 10, 20, 20 choose
        // the second.
        if (camera.isEnabled() && (best == nullptr || camera.priority > best->priority)) {
          best = &camera;
        }
      },
      true);
  return best;
}

void FollowRigController::update() {
  FollowCamera* camera = activeCamera();
  engine::Camera* main = engine::mainCamera(world());
  if (camera == nullptr || main == nullptr) return;
  // Must come before the copy, or the main camera could get the previous frame's pose.
  camera->advance();
  const engine::SceneObject& from = camera->sceneObject();
  main->sceneObject().setPositionAndRotation(from.position(), from.rotation());
}

}  // namespace platform
