#pragma once

#include <glm/vec3.hpp>

#include "engine/core/world.h"

namespace engine {

// Marks the part of a scene that the navigation mesh covers: endless ground planes are cut to
// it, and nothing outside it becomes walkable. The box is axis-aligned around the object's
// position (the object's rotation is not applied; its scale is).
class NavigationBounds final : public Component {
  MECHSHIFT_TYPE(NavigationBounds);

 public:
  glm::vec3 center{0.0f};  // in the object's own space
  glm::vec3 size{100.0f, 20.0f, 100.0f};
};

}  // namespace engine
