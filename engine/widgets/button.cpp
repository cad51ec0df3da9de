#include "engine/widgets/button.h"

#include "engine/widgets/panels.h"

namespace engine {

void Button::reflect(Reflect<Button>& r) {
  r.field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .op("Click", &Button::click);
}

void Button::click() {
  if (isInteractable()) onClick.raise();
}

bool Button::isInteractable() const {
  if (!interactable) return false;
  for (const SceneObject* o = &sceneObject(); o != nullptr; o = o->parent()) {
    const GroupFader* group = o->find<GroupFader>();
    if (group != nullptr && !group->interactable) return false;
  }
  return true;
}

}  // namespace engine
