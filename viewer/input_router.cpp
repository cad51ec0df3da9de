/*
 * Translates SDL events into what the world understands: pointer events on drawn buttons, two
 * steering axes and the back key. Mouse, fingers, keys and controller buttons share one path: a
 * press finds a button among the drawn widgets, is noted under its pointer number, and is ended by
 * the release with the same number. Directions and the stick are only remembered by handle;
 * applyAxes has to be called to pass them on to the world.
 */
#include "viewer/input_router.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "engine/core/world.h"

namespace viewer {

namespace {

using Pointer = engine::World::PointerEvent;

constexpr int64_t kMouse = -1;
// Stick deflections below this share count as rest, so a stick that does not quite centre steers
// nothing.
constexpr float kDeadZone = 0.2f;
// The touch layer's axes that the forms steer by.
constexpr const char* kHorizontal = "Horizontal";
constexpr const char* kVertical = "Vertical";

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A key's pointer number: apart from the mouse's and the fingers' (which SDL numbers from 0).
int64_t keyPointer(const std::string& key) {
  // The mask keeps the hash within 31 bits and not negative, so the result is -2 at most, below
  // the mouse's -1. The same name gives the same number, which lets a release find its press.
  return -2 - static_cast<int64_t>(std::hash<std::string>{}(key)&0x7fffffff);
}

const char* directionOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_a:
    case SDLK_LEFT:
      return "left";
    case SDLK_d:
    case SDLK_RIGHT:
      return "right";
    case SDLK_w:
    case SDLK_UP:
      return "up";
    case SDLK_s:
    case SDLK_DOWN:
      return "down";
    default:
      return nullptr;
  }
}

// Controller buttons stand for the keys a keyboard player would use.
const char* keyOfButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return "space";
    case SDL_CONTROLLER_BUTTON_X:
      return "q";
    case SDL_CONTROLLER_BUTTON_Y:
      return "e";
    case SDL_CONTROLLER_BUTTON_START:
      return "p";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "1";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "2";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "3";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "4";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "5";
    default:
      return nullptr;
  }
}

float stickValue(Sint16 value) {
  // 6000 gives 0.18 and so 0, while 16384 gives 0.5. The lowest value, -32768, comes out just
  // under -1 and is clamped.
  const float v = static_cast<float>(value) / 32767.0f;
  return std::abs(v) < kDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}

}  // namespace

void InputRouter::handle(const SDL_Event& event, engine::World& world,
                         const std::vector<DrawnWidget>& widgets, glm::vec2 window) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events; those are passed over here, or one tap would
      // press twice.
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        pointerDown(kMouse, {event.button.x, event.button.y}, world, widgets);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
        pointerUp(kMouse, {event.button.x, event.button.y}, world);
      }
      break;
    case SDL_FINGERDOWN:
      // Finger positions come as shares of the window, 0..1, and are scaled to the pixels the
      // widgets are laid out in.
      pointerDown(event.tfinger.fingerId, glm::vec2(event.tfinger.x, event.tfinger.y) * window,
                  world, widgets);
      break;
    case SDL_FINGERUP:
      pointerUp(event.tfinger.fingerId, glm::vec2(event.tfinger.x, event.tfinger.y) * window,
                world);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key keeps sending key-down events; only the first one counts as a press.
      if (event.key.repeat == 0) keyboard(event.key, world, widgets);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      controllerButton(event.cbutton, world, widgets);
      break;
    case SDL_CONTROLLERAXISMOTION:
      touched_ = true;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = stickValue(event.caxis.value);
      // The stick's y grows downwards; the touch axis upwards.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = -stickValue(event.caxis.value);
      break;
    default:
      break;
  }
}

void InputRouter::applyAxes(engine::World& world) const {
  // Until the first input the axes are left alone, so that whatever else sets them is not
  // overwritten with zeros.
  if (!touched_) return;
  const auto on = [this](const char* d) {
    auto it = directions_.find(d);
    return it != directions_.end() && it->second ? 1.0f : 0.0f;
  };
  // Opposite directions held together cancel out.
  const glm::vec2 keys{on("right") - on("left"), on("up") - on("down")};
  // Keys and stick add up: the right key with the stick at 0.5 makes 1.5, clamped to 1.
  const glm::vec2 axes = glm::clamp(keys + stick_, -1.0f, 1.0f);
  world.input().setAxis(kHorizontal, axes.x);
  world.input().setAxis(kVertical, axes.y);
}

void InputRouter::pointerDown(int64_t pointer, glm::vec2 at, engine::World& world,
                              const std::vector<DrawnWidget>& widgets) {
  touched_ = true;
  const DrawnWidget* widget = buttonAt(widgets, at);
  if (widget != nullptr) press(pointer, *widget, false, world);
}

void InputRouter::press(int64_t pointer, const DrawnWidget& widget, bool byKey,
                        engine::World& world) {
  // A pointer holds one button at a time; a second press before its release is ignored.
  if (!widget.object || held_.contains(pointer)) return;
  // The rectangle is kept as it was at the press, so the release is judged against that place even
  // if the button has since moved or is no longer drawn.
  held_[pointer] = Held{widget.object, widget.rect, byKey};
  world.raisePointer(*widget.object, Pointer::Down);
}

void InputRouter::pointerUp(int64_t pointer, glm::vec2 at, engine::World& world) {
  auto it = held_.find(pointer);
  // A release whose press met no button ends here.
  if (it == held_.end()) return;
  // Copied out, because the erase destroys the entry and the events below still need it.
  const Held held = it->second;
  held_.erase(it);
  if (!held.object) return;
  world.raisePointer(*held.object, Pointer::Up);
  // Let go elsewhere, a press is no click.
  if ((held.byKey || held.rect.contains(at)) && held.object) {
    world.raisePointer(*held.object, Pointer::Click);
  }
}

void InputRouter::keyDown(const std::string& key, engine::World& world,
                          const std::vector<DrawnWidget>& widgets) {
  touched_ = true;
  // Searched from the last drawn, so that of several buttons with the same key the topmost is
  // pressed.
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    // Only the widget's key is lowered here; the callers pass names already in lower case.
    if (it->kind == WidgetKind::Button && lower(it->key) == key) {
      return press(keyPointer(key), *it, true, world);
    }
  }
}

void InputRouter::keyUp(const std::string& key, engine::World& world) {
  // The position is unused: a press by key counts as a click wherever the pointer is.
  pointerUp(keyPointer(key), {}, world);
}

void InputRouter::keyboard(const SDL_KeyboardEvent& key, engine::World& world,
                           const std::vector<DrawnWidget>& widgets) {
  const bool down = key.type == SDL_KEYDOWN;
  touched_ = true;
  if (key.keysym.sym == SDLK_ESCAPE) return world.input().setBackKey(down);
  if (const char* direction = directionOf(key.keysym.sym)) {
    // Returns before the button search, so a button whose key is a steering key cannot be pressed
    // from the keyboard.
    directions_[direction] = down;
    return;
  }
  const std::string name = lower(SDL_GetKeyName(key.keysym.sym));
  if (down) {
    keyDown(name, world, widgets);
  } else {
    keyUp(name, world);
  }
}

void InputRouter::controllerButton(const SDL_ControllerButtonEvent& button, engine::World& world,
                                   const std::vector<DrawnWidget>& widgets) {
  const bool down = button.type == SDL_CONTROLLERBUTTONDOWN;
  touched_ = true;
  // B is the controller's back key, held and let go like Esc.
  if (button.button == SDL_CONTROLLER_BUTTON_B) return world.input().setBackKey(down);
  const char* key = keyOfButton(button.button);
  if (key == nullptr) return;
  if (down) {
    keyDown(key, world, widgets);
  } else {
    keyUp(key, world);
  }
}

}  // namespace viewer
