/*
 * Registers the layout's fields by name, so that code working through reflection can reach them.
 */
#include "engine/render/widget_layout.h"

namespace engine {

void WidgetLayout::reflect(Reflect<WidgetLayout>& r) {
  r.field("anchor", &WidgetLayout::anchor)
      .field("size", &WidgetLayout::size)
      .field("margin", &WidgetLayout::margin)
      .field("key", &WidgetLayout::key)
      .field("mapSpan", &WidgetLayout::mapSpan);
}

}  // namespace engine
