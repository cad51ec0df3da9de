/*
 * Copies the followed object's ground position and yaw into the map fields on each update,
 * dropping its height: world (3, 7, 5) becomes map (3, 5).
 */
#include "platform/minimap/minimap.h"

namespace platform {

void Minimap::reflect(engine::Reflect<Minimap>& r) {
  r.field("target", &Minimap::target)
      .field("mapPosition", &Minimap::mapPosition)
      .field("mapHeading", &Minimap::mapHeading);
}

void Minimap::update() {
  const engine::SceneObject* followed = target.get();
  if (followed == nullptr) return;
  const glm::vec3 position = followed->position();
  mapPosition = {position.x, position.z};
  mapHeading = followed->eulerAngles().y;
}

}  // namespace platform
