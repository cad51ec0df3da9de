#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/world.h"
#include "engine/reflect/value.h"

namespace simulate {

// A step down from a component to a value: a field or property name, or a list index.
using FieldStep = std::variant<std::string, size_t>;

// Plays one world as a player's finger and eyes do: finds objects by path, presses buttons,
// reads fields and calls bound operations by name, and lets frames pass. It names no game
// type: what it touches comes from the road file.
class Driver {
 public:
  explicit Driver(engine::World& world) : world_(world) {}

  [[nodiscard]] engine::World& world() { return world_; }
  // The object at "/Root/Child/..." in any loaded scene, or null.
  [[nodiscard]] engine::SceneObject* object(std::string_view path) const;
  [[nodiscard]] bool shown(std::string_view path) const;
  // Whether the button at path is there, shown and can be pressed.
  [[nodiscard]] bool pressable(std::string_view path) const;
  // Taps the button at path; false when it is not there, hidden or cannot be pressed.
  bool press(std::string_view path);
  // Like press, but its absence means the road is wrong for this content.
  void pressOrFail(std::string_view path);

  // The first live component whose type is typeName or derives from it.
  [[nodiscard]] engine::Component& component(std::string_view typeName) const;
  // Every live component of the type or derived from it, in order.
  [[nodiscard]] std::vector<engine::Component*> components(std::string_view typeName) const;
  [[nodiscard]] engine::Value read(std::string_view typeName,
                                   const std::vector<FieldStep>& steps) const;
  [[nodiscard]] engine::Value read(engine::Component& component,
                                   const std::vector<FieldStep>& steps) const;
  engine::Value call(std::string_view typeName, std::string_view op,
                     const std::vector<engine::Value>& args);

  // Runs frames until done() holds or seconds of real time passed; false when it never held.
  bool until(const std::function<bool()>& done, double seconds);
  // Like until, but the wait running out means the game did not do what the road expects.
  void awaitOrFail(const std::function<bool()>& done, double seconds, std::string_view what);
  void frames(int count);

 private:
  void frame();
  // The object at the path when its button can be pressed now, else null.
  [[nodiscard]] engine::SceneObject* pressTarget(std::string_view path) const;
  [[nodiscard]] const engine::TypeInfo& componentType(std::string_view typeName) const;
  engine::World& world_;
};

// Frames of another length while it lives, then the length before.
class FrameLength {
 public:
  FrameLength(engine::World& world, double seconds)
      : clock_(world.clock()), before_(clock_.frameSeconds()) {
    clock_.setFrameSeconds(seconds);
  }
  ~FrameLength() { clock_.setFrameSeconds(before_); }
  FrameLength(const FrameLength&) = delete;
  FrameLength& operator=(const FrameLength&) = delete;

 private:
  engine::FrameClock& clock_;
  double before_;
};

}  // namespace simulate
