// One frame, in the order written down in engine/core/lifecycle.md.
#include <algorithm>

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"

namespace engine {

namespace {
constexpr size_t kPrefetchAhead = 16;
}  // namespace

void World::step() {
  inFrame_ = true;
  const int physicsSteps = clock_.advance();
  runStarts();
  for (int i = 0; i < physicsSteps; ++i) runPhysicsStep(clock_.fixedDeltaTime());
  for (auto& service : services_) service->tween(clock_.deltaTime());
  for (auto& service : services_) service->animate(clock_.deltaTime());
  // A frame of held motion simulates nothing, and a component's update is what it does over a
  // frame of time.
  if (!clock_.motionHeld()) runUpdates();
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
  runStartedHook(physicsSteps_, &Component::lacksPhysicsStep_,
                 [](Component& c) { c.physicsStep(); });
  for (auto& service : services_) service->physicsStep(dt);
}

void World::runUpdates() {
  runStartedHook(updates_, &Component::lacksUpdate_, [](Component& c) { c.update(); });
}

// Walks the list in place: it changes only between walks (components enabled during the walk
// wait for the next one; those disabled or destroyed are skipped by their own flag, and their
// memory is released only between frames). A component whose class turns out to lack the
// hook leaves the list at its next rebuild.
template <class Call>
void World::runStartedHook(HookWalk& hooked, bool Component::*lacks, Call call) {
  (void)componentsInOrder();  // lists the order anew if the structure changed
  if (hooked.walking) {       // a frame stepped from inside a hook: walk a list of its own
    std::vector<Component*> own;
    listHooked(lacks, own);
    for (Component* c : own) {
      if (c->enabledHookRan_) call(*c);
    }
    return;
  }
  if (hooked.stale || hooked.orderVersion != orderVersion_) {
    listHooked(lacks, hooked.components);
    hooked.orderVersion = orderVersion_;
    hooked.stale = false;
  }
  struct Walking {
    bool& flag;
    ~Walking() { flag = false; }
  } walking{hooked.walking = true};
  const std::vector<Component*>& list = hooked.components;
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    // Components live apart on the heap: fetching a few ahead hides most of the wait for
    // memory that one after the other would have. A component spans two cache lines: its
    // flags in the first, a subclass's fields mostly in the second.
    if (i + kPrefetchAhead < n) {
      __builtin_prefetch(list[i + kPrefetchAhead]);
      __builtin_prefetch(reinterpret_cast<const char*>(list[i + kPrefetchAhead]) + 64);
    }
    Component* c = list[i];
    // Started by being listed; enabledHookRan_ says active and enabled without a look at the
    // object.
    if (!c->enabledHookRan_) continue;
    call(*c);
    if (c->*lacks) hooked.stale = true;
  }
}

void World::listHooked(bool Component::*lacks, std::vector<Component*>& out) const {
  out.clear();
  for (Component* c : order_) {
    if (c->started_ && c->enabledHookRan_ && !(c->*lacks)) out.push_back(c);
  }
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
