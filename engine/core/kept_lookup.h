#pragma once

#include <cstdint>

#include "engine/core/world.h"

namespace engine {

// The first live component of kind T on an object, looked up again only once the world's
// objects or components changed (World::structureVersion): for paths that look every frame.
template <class T>
class KeptLookup {
 public:
  [[nodiscard]] T* on(const SceneObject& object) {
    const uint64_t version = object.world().structureVersion();
    if (&object != object_ || version != version_) {
      found_ = object.find<T>();
      object_ = &object;
      version_ = version;
    }
    return found_;
  }

 private:
  const SceneObject* object_ = nullptr;
  T* found_ = nullptr;
  uint64_t version_ = 0;
};

}  // namespace engine
