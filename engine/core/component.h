#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/time/delay.h"
#include "engine/time/sequence.h"

namespace engine {

struct TypeInfo;
template <class T>
class Reflect;

// Base of every behaviour attached to a scene object. The World calls the hooks in the
// order written down in engine/core/lifecycle.md; game code overrides the ones it needs.
class Component : public Entity {
 public:
  static constexpr const char* typeName = "Component";
  static void reflect(Reflect<Component>& r);
  ~Component() override;

  [[nodiscard]] SceneObject& sceneObject() const { return *object_; }
  [[nodiscard]] bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not destroyed.
  [[nodiscard]] bool isActiveAndEnabled() const {
    return enabled_ && !isDestroyed() && object_->activeInHierarchy();
  }
  [[nodiscard]] const TypeInfo* typeInfo() const { return type_; }

  // Shorthands for the sibling components of the same object.
  template <class T>
  [[nodiscard]] T* find() const {
    return object_->find<T>();
  }

  // --- timed sequences: start runs the sequence at once up to its first wait.
  SequenceHandle startSequence(Sequence sequence);
  void stopSequence(const SequenceHandle& handle);
  void stopAllSequences();

  // --- delayed and repeating calls of a bound operation, by name. The delay names its
  // clock (gameSeconds(2), realSeconds(2)); a repeating call's first delay and interval name
  // one clock: invokeRepeating("Spawn", gameSeconds(1), gameSeconds(3)).
  void invoke(std::string_view operation, Delay delay);
  void invokeRepeating(std::string_view operation, Delay firstDelay, Delay interval);
  void cancelInvoke(std::string_view operation);
  void cancelInvoke();
  [[nodiscard]] bool isInvoking(std::string_view operation) const;

 protected:
  Component() = default;

  // Lifecycle hooks.
  virtual void wake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // A class without an update or physics step of its own drops out of that walk after its
  // first call: a component that waits costs nothing per frame.
  virtual void update() { lacksUpdate_ = true; }
  virtual void physicsStep() { lacksPhysicsStep_ = true; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // Contacts, raised once when a contact begins (by the physics or the scenario verbs).
  virtual void onTriggerEnter(SceneObject& /*other*/) {}
  virtual void onCollisionEnter(SceneObject& /*other*/) {}
  // Pointer hooks of interface elements.
  virtual void onPointerDown() {}
  virtual void onPointerUp() {}
  virtual void onPointerClick() {}

 private:
  friend class World;
  friend class ObjectBuilder;
  friend class Scheduler;
  friend class Pointer;

  // Calls operation after firstDelay, then every interval seconds of its clock (if >= 0).
  void scheduleOp(std::string_view operation, Delay firstDelay, double interval);

  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool woken_ = false;
  bool enabledHookRan_ = false;  // onEnable ran and onDisable has not since
  bool started_ = false;
  bool startQueued_ = false;
  bool lacksUpdate_ = false;
  bool lacksPhysicsStep_ = false;
  std::vector<SequenceHandle> sequences_;
};

// --- SceneObject's component lookups, here because they need Component complete.

template <class T>
T* SceneObject::find() const {
  for (const auto& c : components_) {
    if (c->isDestroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
T* SceneObject::findInParents() const {
  for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
    if (T* t = o->find<T>()) return t;
  }
  return nullptr;
}

// Below the object the search starts from, activity is read from each object's own flag: an
// object being activated enables its components before its children are marked active, and
// its hooks must see those children as active all the same.
template <class T>
void SceneObject::collectInChildren(std::vector<T*>& out, bool activeOnly) const {
  for (const auto& c : components_) {
    if (c->isDestroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  for (const SceneObject* child : children_) {
    if (!activeOnly || child->activeSelf_) child->collectInChildren(out, activeOnly);
  }
}

template <class T>
std::vector<T*> SceneObject::findAllInChildren(bool activeOnly) const {
  std::vector<T*> out;
  if (!activeOnly || activeInHierarchy_) collectInChildren(out, activeOnly);
  return out;
}

template <class T>
T* SceneObject::findInChildren(bool activeOnly) const {
  if (activeOnly && !activeInHierarchy_) return nullptr;
  return findBelow<T>(activeOnly);
}

template <class T>
T* SceneObject::findBelow(bool activeOnly) const {
  if (T* t = find<T>()) return t;
  for (const SceneObject* child : children_) {
    if (activeOnly && !child->activeSelf_) continue;
    if (T* t = child->findBelow<T>(activeOnly)) return t;
  }
  return nullptr;
}

}  // namespace engine
