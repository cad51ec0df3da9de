#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace platform {

// A component that listens to an SDK through one of its listener interfaces; reads as absent
// once the component is gone, so an SDK never calls into a destroyed one.
template <class Listener>
class ListenerRef {
 public:
  ListenerRef() = default;
  template <class C>
  requires(std::is_base_of_v<engine::Component, C>&& std::is_base_of_v<Listener, C>)
      ListenerRef(C& component)  // NOLINT: implicit, as the SDK's calls take the component itself
      : owner_(static_cast<engine::Component*>(&component)) {}

  [[nodiscard]] Listener* get() const { return dynamic_cast<Listener*>(owner_.get()); }

 private:
  engine::Ref<engine::Component> owner_;
};

}  // namespace platform
