/*
 * Runs a controller one frame at a time: step() first lets each layer take at most one transition,
 * then advances the layers and gathers the events they passed. The parameter values are shared by
 * all layers and hold from step to step until set again, except that a trigger which fired a
 * transition is cleared.
 */
#include "engine/animation/playback.h"

#include <algorithm>

#include "engine/time/clock.h"

namespace engine {

// The layer players point into the controller, so the shared pointer held here must outlive them.
Playback::Playback(std::shared_ptr<const AnimationController> controller)
    : controller_(std::move(controller)),
      values_(controller_->parameters.size(), 0),
      triggerCounts_(controller_->parameters.size(), 0) {
  layers_.reserve(controller_->layers.size());
  for (const AnimationLayer& layer : controller_->layers) layers_.emplace_back(layer);
}

void Playback::setTrigger(int parameter) {
  setValue(parameter, true);
  ++triggerCounts_[size_t(parameter)];
}

void Playback::step(double dt, std::vector<PassedEvent>& passed) {
  takeTransitions();
  passed.clear();
  for (size_t i = 0; i < layers_.size(); ++i) {
    scratch_.clear();
    layers_[i].advance(dt, scratch_);
    // A layer without weight still advances, so its time stays current, but its events are
    // dropped, not kept for later.
    if (layers_[i].weight() <= 0.0f) continue;
    for (const AnimationEvent* e : scratch_) passed.push_back({e, i, layers_[i].entries()});
  }
}

void Playback::takeTransitions() {
  // Triggers are cleared after every layer had its turn: one set trigger may move several.
  firedTriggers_.clear();
  for (LayerPlayer& layer : layers_) {
    const AnimationTransition* t = firstReady(layer);
    if (t == nullptr) continue;
    // A set trigger that fired nothing stays set for later steps.
    for (const TransitionCondition& c : t->when) {
      if (controller_->parameters[size_t(c.parameter)].kind == ParameterKind::Trigger) {
        firedTriggers_.push_back(c.parameter);
      }
    }
    layer.enter(t->to);
  }
  for (int trigger : firedTriggers_) setValue(trigger, false);
}

const AnimationTransition* Playback::firstReady(const LayerPlayer& layer) const {
  const int current = layer.stateIndex();
  for (const AnimationTransition& t : layer.layer().transitions) {
    // From any state, never into the one playing: it would restart every frame.
    const bool fromHere =
        t.from == current || (t.from == AnimationTransition::kAnyState && t.to != current);
    if (!fromHere) continue;
    // With an exit time of 0.75, a state 2 s long is ready from 1.5 s on; a loop stays ready in
    // later cycles, as its normalized time keeps growing.
    if (t.exitTime && layer.normalizedTime() + kTimeTolerance < *t.exitTime) continue;
    // Without conditions this holds at once, so such a transition waits on its exit time alone, if
    // it has one.
    if (std::all_of(t.when.begin(), t.when.end(), [&](const auto& c) { return holds(c); })) {
      return &t;
    }
  }
  return nullptr;
}

bool Playback::holds(const TransitionCondition& condition) const {
  return value(condition.parameter) == condition.value;
}

}  // namespace engine
