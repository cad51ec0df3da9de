/*
 * Computes where the interface's widgets stand in the window, as a flat list in drawing order, and
 * answers questions about that list. For each enabled canvas it finds an area and a scale, then
 * walks down the active objects: those with a WidgetLayout are anchored in their parent's area,
 * the others are stacked in a centred column. Sizes are reckoned in reference pixels and
 * multiplied by the scale only when placed. The order of the list matters: a later entry lies on
 * top, and buttonAt searches from the end accordingly.
 */
#include "viewer/interface_layout.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/render/visual.h"
#include "engine/render/widget_layout.h"
#include "engine/widgets/button.h"
#include "engine/widgets/fill_image.h"
#include "engine/widgets/panels.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "viewer/rich_text.h"
#include "viewer/view_point.h"

namespace viewer {

namespace {

using engine::SceneObject;

// Natural sizes in the canvas's reference pixels.
constexpr glm::vec2 kLabelSize{900, 52};
constexpr glm::vec2 kButtonSize{420, 84};
constexpr glm::vec2 kBarSize{560, 30};
constexpr float kGap = 16;
constexpr float kPadding = 32;
// A canvas in the world is this many pixels wide at a metre, and unseen beyond the range.
constexpr float kWorldCanvasWidth = 1000;
constexpr float kWorldCanvasRange = 90;
// The rest of the line's height is left as spacing.
constexpr float kTextShare = 0.62f;  // of a line's height

// What an object inherits from the faders above it; passed by value, so a change reaches its own
// subtree and not its siblings.
struct Group {
  float alpha = 1.0f;
  bool interactable = true;
};

bool isWidget(SceneObject& o) {
  const auto* layout = o.find<engine::WidgetLayout>();
  // A layout with a map span makes a widget by itself, without any other component.
  return o.find<engine::Button>() || o.find<engine::TextLabel>() || o.find<engine::Slider>() ||
         o.find<engine::FillImage>() || (layout && layout->mapSpan > 0);
}

size_t lineCount(const std::string& text) {
  // Empty text still counts as one line, which keeps the division by lines in describe from
  // dividing by zero.
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

// One walk over a canvas at a fixed scale. Measuring (naturalSize, columnHeight) and placing
// (place, placeColumn) recurse separately and must agree on which children are in the column and
// on the gaps, or widgets would overlap.
class LayoutPass {
 public:
  LayoutPass(float scale, std::vector<DrawnWidget>& out) : scale_(scale), out_(out) {}

  void placeScreens(SceneObject& canvas, const Rect& area) {
    for (SceneObject* child : canvas.children()) {
      if (!child->activeInHierarchy()) continue;
      // The panel goes into the list before the screen's widgets and thus lies under them, but
      // over the screens listed earlier.
      if (!isWidget(*child) && !child->find<engine::WidgetLayout>()) backdrop(*child, area);
      // A screen without a layout of its own is given the whole canvas area.
      placeAnchoredOr(*child, area, Group{}, &area);
    }
  }

 private:
  // Sizes in reference pixels: a widget's own, and with what is below it in its column.
  glm::vec2 ownSize(SceneObject& o) const {
    if (o.find<engine::Button>()) return kButtonSize;
    if (const auto* label = o.find<engine::TextLabel>()) {
      return {kLabelSize.x, kLabelSize.y * static_cast<float>(lineCount(label->text))};
    }
    return kBarSize;
  }
  glm::vec2 naturalSize(SceneObject& o) const {
    if (const auto* layout = o.find<engine::WidgetLayout>()) return layout->size;
    // A plain group is as wide as a button and as high as its column.
    if (!isWidget(o)) return {kButtonSize.x, columnHeight(o)};
    const glm::vec2 own = ownSize(o);
    if (!isTitled(o)) return own;
    // One line of label over two buttons: 52 + 16 + (84 + 16 + 84) = 252 high.
    return {std::max(own.x, kButtonSize.x), own.y + kGap + columnHeight(o)};
  }
  // A label or bar heading a column of its own (a dialog's message over its buttons); a
  // button's children sit inside it instead.
  bool isTitled(SceneObject& o) const {
    return isWidget(o) && !o.find<engine::Button>() && columnHeight(o) > 0;
  }
  float columnHeight(SceneObject& panel) const {
    float height = 0;
    int count = 0;
    for (SceneObject* child : panel.children()) {
      // Inactive and anchored children take no room.
      if (!inColumn(*child)) continue;
      height += naturalSize(*child).y;
      ++count;
    }
    // Gaps lie only between members: three buttons take 3 * 84 + 2 * 16 = 284.
    return count > 0 ? height + kGap * static_cast<float>(count - 1) : 0.0f;
  }
  static bool inColumn(SceneObject& o) {
    return o.activeInHierarchy() && !o.find<engine::WidgetLayout>();
  }

  // column: the area a column member was given; null for a screen of its own.
  void placeAnchoredOr(SceneObject& o, const Rect& parent, Group group, const Rect* column) {
    if (const auto* layout = o.find<engine::WidgetLayout>()) {
      place(o, anchored(*layout, parent), group);
    } else if (column != nullptr) {
      place(o, *column, group);
    }
  }
  Rect anchored(const engine::WidgetLayout& layout, const Rect& parent) const {
    const glm::vec2 size = layout.size * scale_;
    const glm::vec2 margin = layout.margin * scale_;
    // The anchor shares out the room left over and the margin pushes inwards from the edges. In a
    // parent 1280 wide, a widget of 200 with margin 20 stands at 20 for anchor 0 and at 1080 - 20
    // = 1060 for anchor 1; at 0.5 the margin cancels out and it stands at 540.
    const glm::vec2 room{parent.w - size.x, parent.h - size.y};
    const glm::vec2 at = glm::vec2(parent.x, parent.y) + layout.anchor * room +
                         (1.0f - 2.0f * layout.anchor) * margin;
    return {at.x, at.y, size.x, size.y};
  }

  void place(SceneObject& o, const Rect& area, Group group) {
    if (const auto* fader = o.find<engine::GroupFader>(); fader && fader->isEnabled()) {
      // Nested faders multiply: 0.5 inside 0.5 shows at 0.25. One that is not interactable
      // disables everything below it.
      group.alpha *= fader->alpha();
      group.interactable = group.interactable && fader->interactable;
    }
    if (!isWidget(o)) return placeColumn(o, area, group);
    if (isTitled(o)) {
      const glm::vec2 own = glm::min(ownSize(o) * scale_, glm::vec2(area.w, area.h));
      // The heading and its column are centred as one block, so the heading starts at the block's
      // top.
      const float top = area.y + (area.h - naturalSize(o).y * scale_) / 2;
      emit(o, {area.x + (area.w - own.x) / 2, top, own.x, own.y}, group);
      // The column gets what is left under the heading.
      const float below = top + own.y + kGap * scale_;
      return placeColumn(o, {area.x, below, area.w, area.y + area.h - below}, group);
    }
    // An anchored widget fills its area, whose size came from its layout; one in a column keeps
    // its natural size, cut to the area and centred.
    const glm::vec2 size = glm::min(naturalSize(o) * scale_, glm::vec2(area.w, area.h));
    const Rect inner =
        o.find<engine::WidgetLayout>()
            ? area
            : Rect{area.x + (area.w - size.x) / 2, area.y + (area.h - size.y) / 2, size.x, size.y};
    emit(o, inner, group);
    // Children come after their parent and are drawn over it, as a label inside its button.
    placeColumn(o, inner, group);
  }

  void placeColumn(SceneObject& panel, const Rect& area, Group group) {
    // A column higher than its area sticks out equally above and below.
    float y = area.y + (area.h - columnHeight(panel) * scale_) / 2;
    for (SceneObject* child : panel.children()) {
      if (!child->activeInHierarchy()) continue;
      if (!inColumn(*child)) {
        // Anchored to the panel's whole area; y does not move, so the column closes up around it.
        placeAnchoredOr(*child, area, group, nullptr);
        continue;
      }
      const glm::vec2 size = naturalSize(*child) * scale_;
      // Only the width is cut to the area: a label of 900 inside a button gets the button's 420.
      const float width = std::min(size.x, area.w);
      const Rect slot{area.x + (area.w - width) / 2, y, width, size.y};
      place(*child, slot, group);
      y += size.y + kGap * scale_;
    }
  }

  // A screen's column of widgets stands on a panel of its own, so that screens shown at
  // once (a loading bar over a menu) stay apart.
  void backdrop(SceneObject& screen, const Rect& area) {
    float width = 0;
    for (SceneObject* child : screen.children()) {
      if (inColumn(*child)) width = std::max(width, naturalSize(*child).x);
    }
    const float height = columnHeight(screen);
    // A screen with nothing in its column gets no panel.
    if (height <= 0) return;
    // Padding goes on both sides: three buttons, 420 by 284, stand on a panel of 484 by 348 at
    // scale 1.
    const glm::vec2 size =
        glm::min((glm::vec2(width, height) + 2 * kPadding) * scale_, glm::vec2(area.w, area.h));
    DrawnWidget w;
    w.object = &screen;
    w.path = screen.path();
    w.kind = WidgetKind::Panel;
    w.rect = {area.x + (area.w - size.x) / 2, area.y + (area.h - size.y) / 2, size.x, size.y};
    // The screen's own fader is read here because place applies it only to the widgets that
    // follow.
    if (const auto* fader = screen.find<engine::GroupFader>(); fader && fader->isEnabled()) {
      w.alpha = fader->alpha();
    }
    out_.push_back(std::move(w));
  }

  void emit(SceneObject& o, const Rect& rect, const Group& group) {
    DrawnWidget w;
    w.object = &o;
    w.path = o.path();
    w.rect = rect;
    w.alpha = group.alpha;
    w.interactable = group.interactable;
    const auto* layout = o.find<engine::WidgetLayout>();
    if (layout) {
      w.key = layout->key;
      w.mapSpan = layout->mapSpan;
    }
    // Comes after the group's state and the layout are copied, since it reads the map span and
    // narrows interactable further.
    describe(o, w);
    out_.push_back(std::move(w));
  }

  void describe(SceneObject& o, DrawnWidget& w) const {
    const auto* label = o.find<engine::TextLabel>();
    if (label) {
      w.text = shownText(label->text, label->richText);
      w.colour = label->color;
    }
    const float lines = static_cast<float>(lineCount(w.text));
    // A line is at most a label line high and shrinks when several share a low rectangle: three
    // lines in 90 pixels get 30 each, so text of 18.6.
    w.textHeight = std::min(kLabelSize.y * scale_, w.rect.h / lines) * kTextShare;
    // The order of the cases decides for an object with several components: a button wins over a
    // map, a slider over a fill image.
    if (const auto* button = o.find<engine::Button>()) {
      w.kind = WidgetKind::Button;
      w.interactable = w.interactable && button->isEnabled() && button->isInteractable();
      // The object's name serves as caption only when neither the button nor an active direct
      // child has a label.
      if (!label && !hasLabelBelow(o)) w.text = captionOf(o.name());
    } else if (w.mapSpan > 0) {
      w.kind = WidgetKind::Map;
    } else if (const auto* slider = o.find<engine::Slider>()) {
      w.kind = WidgetKind::Bar;
      const float span = slider->max() - slider->min();
      // With limits 20 and 60, a value of 30 fills 0.25; an empty or reversed range shows an empty
      // bar instead of dividing by zero.
      w.fill = span > 0 ? (slider->value() - slider->min()) / span : 0.0f;
    } else if (const auto* image = o.find<engine::FillImage>()) {
      w.kind = WidgetKind::Bar;
      w.fill = image->fill();
      w.colour = image->color;
    }
  }
  static bool hasLabelBelow(SceneObject& o) {
    return std::any_of(o.children().begin(), o.children().end(), [](SceneObject* c) {
      return c->activeInHierarchy() && c->find<engine::TextLabel>();
    });
  }

  float scale_;
  std::vector<DrawnWidget>& out_;
};

const char* kindName(WidgetKind kind) {
  switch (kind) {
    case WidgetKind::Label:
      return "label";
    case WidgetKind::Button:
      return "button";
    case WidgetKind::Bar:
      return "bar";
    case WidgetKind::Map:
      return "map";
    case WidgetKind::Panel:
      return "panel";
  }
  return "label";
}

// The window for a screen canvas; for one on a visible object (an enemy's health bar), a
// small area over the object where the camera sees it, none when it is out of sight.
std::optional<Rect> canvasArea(const engine::Canvas& canvas, const ViewPoint& view,
                               glm::vec2 window) {
  const SceneObject& o = canvas.sceneObject();
  // Without a visual on the object or above it, the canvas belongs to the screen.
  if (!o.findInParents<engine::Visual>()) return Rect{0, 0, window.x, window.y};
  const std::optional<glm::vec3> at = view.toWindow(o.position(), window);
  // The object's own point must lie in the window, though the area around it may reach past the
  // edge.
  if (!at || at->z > kWorldCanvasRange || at->x < 0 || at->y < 0 || at->x > window.x ||
      at->y > window.y) {
    return std::nullopt;
  }
  // At 10 the width is 1000 / 10 = 100; nearer than about 8.3 it stays at 120, beyond 62.5 at 16.
  const float width = std::clamp(kWorldCanvasWidth / at->z, 16.0f, 120.0f);
  // At least 1 each way, so that a canvas without a size does not divide by zero.
  const glm::vec2 reference = glm::max(canvas.screenSize, glm::vec2(1.0f));
  const float height = std::max(6.0f, width * reference.y / reference.x);
  return Rect{at->x - width / 2, at->y - height / 2, width, height};
}

}  // namespace

void layOutInterface(engine::World& world, glm::vec2 window, std::vector<DrawnWidget>& into) {
  // Refills the caller's vector, so pointers into the earlier layout no longer hold.
  into.clear();
  // A window without height gets a square aspect instead of a division by zero.
  const ViewPoint view = cameraView(world, window.y > 0 ? window.x / window.y : 1.0f);
  for (engine::Canvas* canvas : world.findAll<engine::Canvas>(true)) {
    if (!canvas->isEnabled()) continue;
    const std::optional<Rect> area = canvasArea(*canvas, view, window);
    if (!area) continue;
    const float referenceHeight = canvas->screenSize.y > 0 ? canvas->screenSize.y : area->h;
    // Height alone sets the scale: a reference of 1080 in a window of 720 gives 0.667, and a
    // button of 420 by 84 becomes 280 by 56. Without a reference height the scale is 1.
    LayoutPass(area->h / referenceHeight, into).placeScreens(canvas->sceneObject(), *area);
  }
}

std::vector<DrawnWidget> layOutInterface(engine::World& world, glm::vec2 window) {
  std::vector<DrawnWidget> all;
  layOutInterface(world, window, all);
  return all;
}

const DrawnWidget* buttonAt(const std::vector<DrawnWidget>& widgets, glm::vec2 p) {
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    if (!it->rect.contains(p)) continue;
    // A panel drawn over a button keeps the tap from it.
    if (it->kind == WidgetKind::Panel) return nullptr;
    // Labels, bars and maps are passed over, so a tap on a button's label reaches the button. The
    // pointer is good only while the vector stays unchanged.
    if (it->kind == WidgetKind::Button) return &*it;
  }
  return nullptr;
}

std::string describeLayout(const std::vector<DrawnWidget>& widgets) {
  std::string out;
  for (const DrawnWidget& w : widgets) {
    // One line per widget in drawing order, with x, y, width and height rounded to whole pixels.
    out += fmt::format("{} {} {:.0f} {:.0f} {:.0f} {:.0f}\n", w.path, kindName(w.kind), w.rect.x,
                       w.rect.y, w.rect.w, w.rect.h);
  }
  return out;
}

}  // namespace viewer
