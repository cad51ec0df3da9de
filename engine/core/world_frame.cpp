// One frame, in the order written down in engine/core/lifecycle.md.
#include <algorithm>

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"

namespace engine {

void World::step() {
  inFrame_ = true;
  const int physicsSteps = clock_.advance();
  runStarts();
  for (int i = 0; i < physicsSteps; ++i) runPhysicsStep(clock_.fixedDeltaTime());
  for (auto& service : services_) service->tween(clock_.deltaTime());
  for (auto& service : services_) service->animate(clock_.deltaTime());
  runUpdates();
  scheduler_->runDue();
  runDelayedDestroys();
  scenes_->update();
  if (store_) store_->deliverWarnings();
  collectGarbage();
  inFrame_ = false;
}

void World::runStarts() {
  std::vector<Component*> starting;
  starting.swap(pendingStarts_);
  for (Component* c : starting) {
    c->startQueued_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    updates_.stale = physicsSteps_.stale = true;
    c->start();
  }
}

void World::runPhysicsStep(float dt) {
  runStartedHook(&Component::physicsStep, &Component::lacksPhysicsStep_, physicsSteps_);
  for (auto& service : services_) service->physicsStep(dt);
}

void World::runUpdates() {
  runStartedHook(&Component::update, &Component::lacksUpdate_, updates_);
}

// Walks a copy of the started, enabled components that may have the hook (components added
// during the walk wait for their start); the copy's buffer is kept between frames. The list
// is rebuilt when the order changes, when a component starts or is enabled, and when one
// turns out to lack the hook. Memory of components destroyed during the walk is released
// only between frames.
void World::runStartedHook(void (Component::*hook)(), bool Component::*lacks, HookWalk& hooked) {
  const std::vector<Component*>& order = componentsInOrder();
  if (hooked.stale || hooked.orderGeneration != orderGeneration_) {
    hooked.components.clear();
    for (Component* c : order) {
      if (c->started_ && c->enabledHookRan_ && !(c->*lacks)) hooked.components.push_back(c);
    }
    hooked.orderGeneration = orderGeneration_;
    hooked.stale = false;
  }
  std::vector<Component*> walk = std::move(walkBuffer_);
  walk.assign(hooked.components.begin(), hooked.components.end());
  for (Component* c : walk) {
    if (!c->started_ || !c->isActiveAndEnabled()) continue;
    (c->*hook)();
    if (c->*lacks) hooked.stale = true;
  }
  walkBuffer_ = std::move(walk);
}

void World::runDelayedDestroys() {
  if (delayedDestroys_.empty()) return;
  const double now = clock_.time();
  std::vector<DelayedDestroy> due;
  std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
    if (d.due > now + kTimeTolerance) return false;
    due.push_back(d);
    return true;
  });
  std::sort(due.begin(), due.end(), [](const DelayedDestroy& a, const DelayedDestroy& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (const DelayedDestroy& d : due) {
    if (SceneObject* o = d.object.get()) destroy(*o);
  }
}

}  // namespace engine
