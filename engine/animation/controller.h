#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/value.h"

namespace engine {

// A controller asset as read from content/animation/NAME.json (format in docs/animation.md).
// Immutable once loaded and shared by every animator of the world that names it.

enum class ParameterKind { Bool, Trigger };

struct AnimationParameter {
  std::string name;
  ParameterKind kind = ParameterKind::Bool;
};

// An operation called on the animator's object when the state's time passes `time`.
struct AnimationEvent {
  double time = 0.0;
  std::string op;
  std::optional<Value> argument;
};

struct AnimationState {
  std::string name;
  double length = 1.0;
  bool loop = false;
  std::vector<AnimationEvent> events;  // by time; file order among equal times
};

struct TransitionCondition {
  int parameter = 0;
  bool value = true;  // the bool it waits for; triggers wait for being set
};

struct AnimationTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  std::vector<TransitionCondition> when;
  std::optional<double> exitTime;  // normalised time from which it may fire
};

struct AnimationLayer {
  std::string name;
  float weight = 1.0f;
  int defaultState = 0;
  std::vector<AnimationState> states;
  std::vector<AnimationTransition> transitions;  // tried in file order

  [[nodiscard]] int findState(std::string_view stateName) const;
};

struct AnimationController {
  std::string name;
  std::vector<AnimationParameter> parameters;
  std::vector<AnimationLayer> layers;

  [[nodiscard]] int findParameter(std::string_view parameterName) const;
};

}  // namespace engine
