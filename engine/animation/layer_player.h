#pragma once

#include <cstdint>
#include <vector>

#include "engine/animation/controller.h"

namespace engine {

// The running state of one layer: which state plays, for how long, and how much it counts.
class LayerPlayer {
 public:
  explicit LayerPlayer(const AnimationLayer& layer);

  // Starts the state at time 0; its events at time 0 fire with its first advance.
  void enter(int state);
  // Advances the state's time by dt (held at the end of a state that does not loop), adding
  // the events whose time was passed, in the order they happen, wraps of a loop included.
  void advance(double dt, std::vector<const AnimationEvent*>& passed);

  [[nodiscard]] const AnimationLayer& layer() const { return *layer_; }
  [[nodiscard]] int stateIndex() const { return state_; }
  [[nodiscard]] const AnimationState& state() const { return layer_->states[size_t(state_)]; }
  // Time over length; a loop counts on past 1 (2.25: a quarter into its third cycle).
  [[nodiscard]] double normalizedTime() const { return time_ / state().length; }
  // Counts the states entered, so that a caller can tell the state changed meanwhile.
  [[nodiscard]] uint64_t entries() const { return entries_; }
  [[nodiscard]] float weight() const { return weight_; }
  void setWeight(float weight) { weight_ = weight; }

 private:
  const AnimationLayer* layer_;
  float weight_;
  int state_ = 0;
  double time_ = 0.0;
  bool fresh_ = true;  // not advanced since entered: an event at time 0 is still ahead
  uint64_t entries_ = 0;
};

}  // namespace engine
