/*
 * Adds the camera component to the type registry it is given.
 */
#include "engine/camera/register_camera.h"

#include "engine/camera/camera.h"
#include "engine/reflect/registry.h"

namespace engine {

void registerCameraTypes(TypeRegistry& registry) {
  registry.add<Camera>();
}

}  // namespace engine
