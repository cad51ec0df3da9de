#pragma once

#include <vector>

#include "engine/core/ref.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine

namespace autopilot {

// What a player's fingers do: the touch stick, a tap, holding a control and letting go, the
// back key. The only way the autopilot changes anything.
struct Action {
  enum class Kind { Stick, Tap, Hold, Release, BackKey };
  explicit Action(Kind k) : kind(k) {}

  Kind kind;
  engine::Ref<engine::SceneObject> control;  // Tap, Hold
  float horizontal = 0.0f;                   // Stick
  float vertical = 0.0f;
  bool down = false;  // BackKey

  static Action stick(float horizontal, float vertical);
  static Action tap(engine::SceneObject& button);
  static Action hold(engine::SceneObject& control);
  static Action release();
  static Action backKey(bool down);
};

using Actions = std::vector<Action>;

// Carries actions out as the touch layer would: a tap is pointer down, up and click on the
// button's object, as the scenario runner's `press` is; a held control gets its pointer up
// when released, or when another control is held.
class Hands {
 public:
  explicit Hands(engine::World& world) : world_(world) {}
  void act(const Actions& actions);
  [[nodiscard]] bool holding() const { return static_cast<bool>(held_); }

 private:
  void act(const Action& action);
  void letGo();

  engine::World& world_;
  engine::Ref<engine::SceneObject> held_;
};

}  // namespace autopilot
