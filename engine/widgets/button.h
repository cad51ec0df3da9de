#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/reflect/reflect.h"

namespace engine {

// A pressable element: a click raises onClick, listeners set in the scene first.
class Button final : public Component {
  MECHSHIFT_TYPE(Button);

 public:
  bool interactable = true;
  Event<> onClick;

  // Raises onClick, unless the button is disabled or on an inactive object, or it or an
  // enabled group fader above it is not interactable.
  void click();
  [[nodiscard]] bool isInteractable() const;

 protected:
  void onPointerClick() override { click(); }
};

}  // namespace engine
