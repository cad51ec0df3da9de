#pragma once

#include <string>

#include "combat/floating_text.h"
#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace combat {

// Floating texts over world positions, on the screen-space canvas: a static facility any
// game code may call, with the template loaded once per world.
struct PoppingTextController {
  MECHSHIFT_TYPE(PoppingTextController);

 public:
  static constexpr const char* kTemplatePath = "Template/PopUptextparent";
  static constexpr const char* kCanvasName = "Canvas";

  struct Statics {
    engine::Ref<FloatingText> pointPoptext;  // on the template
    engine::Ref<engine::SceneObject> canvas;
  };

  static void Initialize(engine::World& world);
  // A copy of the template on the canvas, where location shows on screen, reading text.
  static void Createfloatingtext(engine::World& world, std::string text,
                                 engine::Ref<engine::SceneObject> location);
};

}  // namespace combat
