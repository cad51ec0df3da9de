#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace engine {

enum class Shape { Box, Sphere, Capsule, Cylinder, Plane };

// What a viewer draws for its object: one simple lit shape, sized in the object's own units
// (then scaled by its transform) and shifted by offset from its origin. Headless, it is data.
class Visual final : public Component {
  MECHSHIFT_TYPE(Visual);

 public:
  Shape shape = Shape::Box;
  glm::vec3 size{1.0f};
  glm::vec3 offset{0.0f};
  Color colour{0.8f, 0.8f, 0.8f, 1.0f};
};

}  // namespace engine

MECHSHIFT_ENUM(engine::Shape, {"box", engine::Shape::Box}, {"sphere", engine::Shape::Sphere},
               {"capsule", engine::Shape::Capsule}, {"cylinder", engine::Shape::Cylinder},
               {"plane", engine::Shape::Plane});
