#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/type.h"

namespace engine {

namespace detail {
// Calls a listener set in the scene with its fixed argument, or with the raised values.
void callPersistent(const PersistentCall& call, std::span<const Value> raised);

template <class T>
Value toValue(const T& v) {
  if constexpr (requires { Value::of(v); }) {
    return Value::of(v);
  } else if constexpr (std::is_enum_v<T>) {
    return Value::of(static_cast<int64_t>(v));
  } else {
    return Value::none();
  }
}
}  // namespace detail

// Adds a listener to the event field named `event` of the first of the object's components
// that has one, as a scene file would have set it: for game code that binds a copy it made to
// what its own content names. False when no component has such an event.
bool addSceneListener(SceneObject& object, std::string_view event, PersistentCall call);

// An event field: listeners set in the scene, then listeners added at run time. A raise
// calls a snapshot of them, in order, so a listener that removes itself (or others) during
// the raise does not change who is called by it.
template <class... Args>
class Event {
 public:
  using ListenerId = uint64_t;

  std::vector<PersistentCall> sceneListeners;

  ListenerId add(std::function<void(Args...)> fn) {
    listeners_.push_back({++nextId_, {}, {}, false, {}, std::move(fn)});
    return nextId_;
  }
  // A component's operation; removable with the same owner and operation.
  template <class C>
  ListenerId add(C* owner, void (C::*method)(Args...)) {
    Ref<Component> ref(static_cast<Component*>(owner));
    ListenerId id = add([ref, method](Args... args) {
      if (auto* self = dynamic_cast<C*>(ref.get())) (self->*method)(args...);
    });
    listeners_.back().owner = ref.handle();
    listeners_.back().method = keyOf(method);
    return id;
  }
  // A listener that hears at most one raise, and none once its token has expired.
  ListenerId addOnce(std::weak_ptr<void> token, std::function<void(Args...)> fn) {
    std::erase_if(listeners_, [](const Listener& l) { return l.once && l.token.expired(); });
    ListenerId id = add(std::move(fn));
    listeners_.back().once = true;
    listeners_.back().token = std::move(token);
    return id;
  }
  void remove(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
  }
  template <class C>
  void remove(C* owner, void (C::*method)(Args...)) {
    const Handle h = static_cast<Component*>(owner)->handle();
    const auto key = keyOf(method);
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (it->owner == h && it->method == key) {
        listeners_.erase(it);
        return;
      }
    }
  }
  // Removes every listener added at run time; those set in the scene stay.
  void removeAllListeners() { listeners_.clear(); }
  [[nodiscard]] size_t listenerCount() const { return listeners_.size() + sceneListeners.size(); }
  // How often it was raised, for checks.
  [[nodiscard]] uint64_t raiseCount() const { return raises_; }

  void raise(Args... args) {
    ++raises_;
    const std::vector<PersistentCall> scene = sceneListeners;
    const std::vector<Listener> added = listeners_;
    if (!scene.empty()) {
      const std::array<Value, sizeof...(Args)> raised{detail::toValue(args)...};
      for (const PersistentCall& call : scene) detail::callPersistent(call, raised);
    }
    if (std::any_of(added.begin(), added.end(), [](const Listener& l) { return l.once; })) {
      std::erase_if(listeners_, [](const Listener& l) { return l.once; });
    }
    for (const Listener& l : added) {
      if (!l.once || !l.token.expired()) l.fn(args...);
    }
  }

 private:
  using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Listener {
    ListenerId id = 0;
    Handle owner;
    MethodKey method{};
    bool once = false;
    std::weak_ptr<void> token;
    std::function<void(Args...)> fn;
  };
  template <class M>
  static MethodKey keyOf(M method) {
    static_assert(sizeof(M) <= sizeof(MethodKey));
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  std::vector<Listener> listeners_;
  ListenerId nextId_ = 0;
  uint64_t raises_ = 0;
};

}  // namespace engine
