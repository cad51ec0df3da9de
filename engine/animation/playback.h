#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/controller.h"
#include "engine/animation/layer_player.h"

namespace engine {

// One animator's run of a controller: parameter values and a player per layer. Knows no
// world: names and errors are the animator's, calling the events is the animator's.
class Playback {
 public:
  // An event passed during a step, with what tells whether its state still plays.
  struct PassedEvent {
    const AnimationEvent* event;
    size_t layer;
    uint64_t entry;
  };

  explicit Playback(std::shared_ptr<const AnimationController> controller);

  [[nodiscard]] const AnimationController& controller() const { return *controller_; }
  [[nodiscard]] LayerPlayer& layer(size_t index) { return layers_[index]; }
  [[nodiscard]] size_t layerCount() const { return layers_.size(); }

  [[nodiscard]] bool value(int parameter) const { return values_[size_t(parameter)] != 0; }
  void setValue(int parameter, bool value) { values_[size_t(parameter)] = value ? 1 : 0; }
  void setTrigger(int parameter);
  [[nodiscard]] int triggerCount(int parameter) const { return triggerCounts_[size_t(parameter)]; }

  // One frame: each layer takes the first transition that may fire, then the triggers that
  // fired one are cleared, then each layer advances by dt. Sets passed to the events passed
  // on layers of weight above 0, layer by layer.
  void step(double dt, std::vector<PassedEvent>& passed);
  // Whether the state that passed the event is still the one playing on its layer.
  [[nodiscard]] bool stillPlaying(const PassedEvent& passed) const {
    return layers_[passed.layer].entries() == passed.entry;
  }

 private:
  void takeTransitions();
  [[nodiscard]] const AnimationTransition* firstReady(const LayerPlayer& layer) const;
  [[nodiscard]] bool holds(const TransitionCondition& condition) const;

  std::shared_ptr<const AnimationController> controller_;
  std::vector<LayerPlayer> layers_;
  std::vector<uint8_t> values_;  // a bool's value, or whether a trigger is set
  std::vector<int> triggerCounts_;
  std::vector<int> firedTriggers_;              // reused from step to step
  std::vector<const AnimationEvent*> scratch_;  // reused from step to step
};

}  // namespace engine
