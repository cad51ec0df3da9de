/*
 * Handles a component's enabled state and forwards its timed work to the world's scheduler.
 * Sequences and delayed operations are started on behalf of this component, which is how they can
 * later be stopped or cancelled together. Requests to start work on a destroyed component are
 * ignored.
 */
#include "engine/core/component.h"

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace engine {

void Component::reflect(Reflect<Component>& /*r*/) {}

Component::~Component() = default;

void Component::setEnabled(bool enabled) {
  // Setting the same value again does nothing, so the hooks do not run twice.
  if (enabled_ == enabled || isDestroyed()) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes; no hook runs from here.
  if (!object_->activeInHierarchy()) return;
  if (enabled) {
    world().activate(*this);
  } else if (enabledHookRan_) {
    // onDisable runs only to match an enable hook that ran. The mark is cleared first, so code
    // called from onDisable already finds it gone.
    enabledHookRan_ = false;
    onDisable();
  }
}

SequenceHandle Component::startSequence(Sequence sequence) {
  if (isDestroyed()) return {};
  // Only the object's activity counts here: a disabled component on an active object can still
  // start a sequence.
  if (!object_->activeInHierarchy()) {
    world().log().warning(object_->path() + ": " + (type_ ? type_->name : "component") +
                          ": a timed sequence was not started: its object is inactive");
    return {};
  }
  return world().scheduler().start(*this, std::move(sequence));
}

void Component::stopSequence(const SequenceHandle& handle) {
  world().scheduler().stop(handle);
}

void Component::stopAllSequences() {
  world().scheduler().stopAllOf(*this);
}

void Component::invoke(std::string_view operation, Delay delay) {
  // The interval of -1 stands where a repeating call passes its length in seconds.
  scheduleOp(operation, delay, -1.0);
}

// The scheduler repeats on the clock the first delay waits on, so the two must name one.
void Component::invokeRepeating(std::string_view operation, Delay firstDelay, Delay interval) {
  if (interval.clock != firstDelay.clock) {
    world().log().engineError(std::string(type_ ? type_->name : "component") + " repeats " +
                              std::string(operation) +
                              " with a first delay and an interval on different clocks");
    return;
  }
  scheduleOp(operation, firstDelay, interval.seconds);
}

void Component::scheduleOp(std::string_view operation, Delay firstDelay, double interval) {
  if (isDestroyed()) return;
  const OpInfo* op = type_ ? type_->findOp(operation) : nullptr;
  // The name is looked up now, not when the delay ends, so a wrong one is reported at the call
  // that gave it. Static operations and those with parameters are turned down too, since a
  // scheduled call has no arguments to give.
  if (op == nullptr || op->isStatic || !op->params.empty()) {
    world().log().engineError(std::string(type_ ? type_->name : "component") +
                              " has no operation without arguments named " +
                              std::string(operation));
    return;
  }
  world().scheduler().schedule(*this, *op, firstDelay, interval);
}

void Component::cancelInvoke(std::string_view operation) {
  world().scheduler().cancel(*this, operation);
}

void Component::cancelInvoke() {
  world().scheduler().cancel(*this, {});
}

bool Component::isInvoking(std::string_view operation) const {
  return world().scheduler().isScheduled(*this, operation);
}

}  // namespace engine
