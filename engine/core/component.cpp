#include "engine/core/component.h"

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace engine {

void Component::reflect(Reflect<Component>& /*r*/) {}

Component::~Component() = default;

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled || isDestroyed()) return;
  enabled_ = enabled;
  if (!object_->activeInHierarchy()) return;
  if (enabled) {
    world().activate(*this);
  } else if (enabledHookRan_) {
    enabledHookRan_ = false;
    onDisable();
  }
}

SequenceHandle Component::startSequence(Sequence sequence) {
  if (isDestroyed() || !object_->activeInHierarchy()) return {};
  return world().scheduler().start(*this, std::move(sequence));
}

void Component::stopSequence(const SequenceHandle& handle) {
  world().scheduler().stop(handle);
}

void Component::stopAllSequences() {
  world().scheduler().stopAllOf(*this);
}

void Component::invoke(std::string_view operation, float delay) {
  invokeRepeating(operation, delay, -1.0f);
}

void Component::invokeRepeating(std::string_view operation, float firstDelay, float interval) {
  if (isDestroyed()) return;
  const OpInfo* op = type_ ? type_->findOp(operation) : nullptr;
  if (op == nullptr || op->isStatic || !op->params.empty()) {
    world().log().error(std::string(type_ ? type_->name : "component") +
                        " has no operation without arguments named " + std::string(operation));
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
