#pragma once

#include "engine/core/ref.h"

namespace engine {

// How a component that is one per world claims its `instance` when it wakes (declared in
// its registration list: `r.singleton(SingletonRule::KeepFirst)`).
enum class SingletonRule {
  // A live instance stays; a later one destroys its own object before it wakes.
  KeepFirst,
  // Each one that wakes becomes the instance.
  TakeLatest,
};

// Where a world keeps the instance of T (see World::instance<T>()).
template <class T>
struct SingletonSlot {
  Ref<T> instance;
};

}  // namespace engine
