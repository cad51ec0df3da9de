#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/handle.h"

namespace engine {

// The one reference type for fields that point at another object or component: it reads as
// absent once its target is destroyed or its scene unloaded, and never dangles.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit by design, like a pointer
    if (target != nullptr && !static_cast<const Entity*>(target)->isDestroyed()) {
      table_ = static_cast<const Entity*>(target)->handleTable();
      handle_ = static_cast<const Entity*>(target)->handle();
    }
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>) Ref(const Ref<U>& other)
      : Ref(other.get()) {}

  [[nodiscard]] T* get() const {
    if (table_ == nullptr) return nullptr;
    Entity* entity = table_->find(handle_);
    return entity == nullptr ? nullptr : static_cast<T*>(entity);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  [[nodiscard]] bool isAbsent() const { return get() == nullptr; }
  [[nodiscard]] Handle handle() const { return handle_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

 private:
  const HandleTable* table_ = nullptr;
  Handle handle_;
};

}  // namespace engine
