/*
 * Registers the label's text, its color and its rich text switch.
 */
#include "engine/widgets/text_label.h"

namespace engine {

void TextLabel::reflect(Reflect<TextLabel>& r) {
  r.field("text", &TextLabel::text)
      .field("color", &TextLabel::color)
      .field("richText", &TextLabel::richText);
}

}  // namespace engine
