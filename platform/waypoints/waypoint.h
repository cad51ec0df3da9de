#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace platform {

// A point of a waypoint path: its object's position. Game code may derive from it to give
// points more to say (a derived type registers with .base<Waypoint>()).
class Waypoint : public engine::Component {
  MECHSHIFT_TYPE(Waypoint);

 public:
  [[nodiscard]] glm::vec3 position() const { return sceneObject().position(); }
};

}  // namespace platform
