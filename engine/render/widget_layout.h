#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace engine {

// Where an interface element sits on its canvas, for screens the automatic column lays out
// badly. anchor is a point of the parent's area (0,0 top left, 1,1 bottom right) that the
// element's own same point lands on, so [1, 1] keeps it in the bottom-right corner; margin
// keeps it that far in from the edges it is anchored to. Sizes are the canvas's reference
// pixels. key names the desktop key that taps it ("Space", "1", "Q"); mapSpan above 0 makes
// the element a top-down view of that many metres of the world around the camera.
class WidgetLayout final : public Component {
  MECHSHIFT_TYPE(WidgetLayout);

 public:
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 size{240.0f, 64.0f};
  glm::vec2 margin{24.0f, 24.0f};
  std::string key;
  float mapSpan = 0.0f;
};

}  // namespace engine
