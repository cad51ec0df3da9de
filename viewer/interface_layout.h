#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/reflect/reflect.h"

namespace engine {
class World;
}

namespace viewer {

// A rectangle in window pixels, y growing downwards from the top-left corner.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  [[nodiscard]] bool contains(glm::vec2 p) const {
    return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
  }
  [[nodiscard]] glm::vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

enum class WidgetKind { Label, Button, Bar, Map, Panel };

// One interface element as it is drawn this frame.
struct DrawnWidget {
  engine::Ref<engine::SceneObject> object;
  std::string path;
  WidgetKind kind = WidgetKind::Label;
  Rect rect;
  std::string text;
  engine::Color colour{1, 1, 1, 1};
  float fill = 1.0f;   // bars: the filled fraction
  float alpha = 1.0f;  // the group faders' alpha above it
  bool interactable = true;
  float textHeight = 0.0f;  // pixels
  std::string key;          // the desktop key that taps it
  float mapSpan = 0.0f;     // maps: metres across
};

// Every active widget under every active canvas, in drawing order (later ones on top).
// Elements with a WidgetLayout sit where it says; the others of a panel form a column
// centred in the panel's area; each screen under a canvas has the whole canvas.
[[nodiscard]] std::vector<DrawnWidget> layOutInterface(engine::World& world, glm::vec2 window);
// The same into a list kept from frame to frame, which keeps its room.
void layOutInterface(engine::World& world, glm::vec2 window, std::vector<DrawnWidget>& into);

// The button under the point that a tap reaches: the topmost, unless a panel is drawn over it.
[[nodiscard]] const DrawnWidget* buttonAt(const std::vector<DrawnWidget>& widgets, glm::vec2 p);

// "PATH KIND X Y W H", one widget a line, for tests and tools that click.
[[nodiscard]] std::string describeLayout(const std::vector<DrawnWidget>& widgets);

}  // namespace viewer
