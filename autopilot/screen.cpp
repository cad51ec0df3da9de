/*
 * Finds shown objects and reads their buttons, labels and bars, answering a missing object or
 * component with null, false, an empty text or -1, so that the readers can be nested without
 * checks in between.
 */
#include "autopilot/screen.h"

#include <cctype>

#include "engine/core/object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/fill_image.h"
#include "engine/widgets/text_label.h"

namespace autopilot {

// Depth first: everything below one child is searched before its next sibling. The root itself is
// never a match.
engine::SceneObject* shownUnder(const engine::SceneObject& root, std::string_view name) {
  for (engine::SceneObject* child : root.children()) {
    if (!child->activeInHierarchy()) continue;
    if (child->name() == name) return child;
    if (engine::SceneObject* found = shownUnder(*child, name)) return found;
  }
  return nullptr;
}

bool canTap(const engine::SceneObject& button) {
  const auto* b = button.find<engine::Button>();
  return b != nullptr && button.activeInHierarchy() && b->isEnabled() && b->isInteractable();
}

std::string textOf(const engine::SceneObject* object) {
  const auto* label = object ? object->find<engine::TextLabel>() : nullptr;
  return label ? label->text : std::string();
}

float fillOf(const engine::SceneObject* object) {
  const auto* image = object ? object->find<engine::FillImage>() : nullptr;
  return image ? image->fill() : -1.0f;
}

int firstNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i == text.size()) return -1;
  int n = 0;
  // The bound keeps n from overflowing: at most 99999999 gets one more digit, giving 999999999,
  // and further digits are dropped.
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && n < 100000000;
       ++i) {
    n = n * 10 + (text[i] - '0');
  }
  return n;
}

}  // namespace autopilot
