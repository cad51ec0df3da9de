/*
 * On enable the object books its own removal after the length of the animator's current clip.
 * SetText finds the label through animator itself, so it does not rely on pointPopuptext being
 * filled. Without an animator both do nothing.
 */
#include "combat/floating_text.h"

namespace combat {

void FloatingText::reflect(engine::Reflect<FloatingText>& r) {
  r.field("animator", &FloatingText::animator)
      .field("pointPopuptext", &FloatingText::pointPopuptext)
      .op("SetText", &FloatingText::SetText);
}

void FloatingText::onEnable() {
  if (!animator) return;
  world().destroy(sceneObject(), animator->currentClipLength(0));
  pointPopuptext = animator->find<engine::TextLabel>();
}

void FloatingText::SetText(std::string text) {
  if (!animator) return;
  if (auto* label = animator->find<engine::TextLabel>()) label->text = std::move(text);
}

}  // namespace combat
