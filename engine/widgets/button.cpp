/*
 * Raises the click event once the button's own state and the groups from its object up to the root
 * allow it.
 */
#include "engine/widgets/button.h"

#include "engine/widgets/panels.h"

namespace engine {

void Button::reflect(Reflect<Button>& r) {
  r.field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .op("Click", &Button::click);
}

void Button::click() {
  if (isActiveAndEnabled() && isInteractable()) onClick.raise();
}

// A disabled group fader has no say.
bool Button::isInteractable() const {
  if (!interactable) return false;
  for (const SceneObject* o = &sceneObject(); o != nullptr; o = o->parent()) {
    for (const auto& c : o->components()) {
      const auto* group = dynamic_cast<const GroupFader*>(c.get());
      // One locking group is enough, whatever the others say; a fader on the button's own object
      // counts too.
      if (group && group->isEnabled() && !group->isDestroyed() && !group->interactable) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace engine
