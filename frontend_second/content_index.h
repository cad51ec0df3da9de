#pragma once

#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace frontend_second {

// Whether a button's index names an entry of the scene's list; one that does not is the
// scene's mistake, logged as an error naming the operation and the list.
bool indexInScene(engine::Component& component, std::string_view operation, int index, size_t count,
                  std::string_view list);

template <class T>
bool indexInScene(engine::Component& component, std::string_view operation, int index,
                  const std::vector<T>& entries, std::string_view list) {
  return indexInScene(component, operation, index, entries.size(), list);
}

}  // namespace frontend_second
