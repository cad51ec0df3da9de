/*
 * Carries out actions in list order by setting input axes and the back key and by raising pointer
 * events on controls. At most one control is held at a time, in held_; holding another one, or a
 * release, lets go of it first.
 */
#include "autopilot/hands.h"

#include "autopilot/screen.h"
#include "engine/core/world.h"
#include "platform/forms/steering.h"

namespace autopilot {

using Pointer = engine::World::PointerEvent;

Action Action::stick(float horizontal, float vertical) {
  Action a{Kind::Stick};
  a.horizontal = horizontal;
  a.vertical = vertical;
  return a;
}

Action Action::tap(engine::SceneObject& button) {
  Action a{Kind::Tap};
  a.control = button;
  return a;
}

Action Action::hold(engine::SceneObject& control) {
  Action a{Kind::Hold};
  a.control = control;
  return a;
}

Action Action::release() {
  return Action{Kind::Release};
}

Action Action::backKey(bool down) {
  Action a{Kind::BackKey};
  a.down = down;
  return a;
}

void Hands::act(const Actions& actions) {
  for (const Action& action : actions) act(action);
}

void Hands::act(const Action& action) {
  switch (action.kind) {
    case Action::Kind::Stick:
      world_.input().setAxis(std::string(platform::kHorizontalAxis), action.horizontal);
      world_.input().setAxis(std::string(platform::kVerticalAxis), action.vertical);
      break;
    case Action::Kind::Tap:
      // The screen may have changed since the decision: a finger misses a button gone.
      if (action.control && canTap(*action.control)) {
        // A tap leaves held_ alone, so a caller that wants the finger lifted first puts a Release
        // before it.
        for (Pointer e : {Pointer::Down, Pointer::Up, Pointer::Click}) {
          world_.raisePointer(*action.control, e);
        }
      }
      break;
    case Action::Kind::Hold:
      // Repeating a Hold each frame raises no second Down.
      if (held_.get() == action.control.get()) break;
      letGo();
      if (action.control && action.control->activeInHierarchy()) {
        held_ = action.control;
        world_.raisePointer(*held_, Pointer::Down);
      }
      break;
    case Action::Kind::Release:
      letGo();
      break;
    case Action::Kind::BackKey:
      world_.input().setBackKey(action.down);
      break;
  }
}

void Hands::letGo() {
  // A control that went inactive gets no Up, but held_ is cleared all the same, so a later Hold
  // presses it afresh.
  if (held_ && held_->activeInHierarchy()) world_.raisePointer(*held_, Pointer::Up);
  held_ = {};
}

}  // namespace autopilot
