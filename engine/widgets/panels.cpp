#include "engine/widgets/panels.h"

namespace engine {

void GroupFader::reflect(Reflect<GroupFader>& r) {
  r.field("alpha", &GroupFader::alpha)
      .field("interactable", &GroupFader::interactable)
      .field("blocksInput", &GroupFader::blocksInput);
}

void Canvas::reflect(Reflect<Canvas>& r) {
  r.field("screenSize", &Canvas::screenSize);
}

}  // namespace engine
