#pragma once

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace engine {

// Lets a button's click list show or hide a panel: Show and Hide set the activity of the
// object it sits on (a dialog's close button: {"target": "/Dialog", "op": "Hide"}).
class PanelSwitch final : public Component {
  MECHSHIFT_TYPE(PanelSwitch);

 public:
  void Show() { sceneObject().setActive(true); }
  void Hide() { sceneObject().setActive(false); }
};

}  // namespace engine
