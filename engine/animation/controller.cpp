/*
 * Finds states and parameters by name through one linear search, returning the position in the
 * list or -1; among equal names the first wins.
 */
#include "engine/animation/controller.h"

#include <algorithm>

namespace engine {

namespace {

// Fits lists whose items have a name.
template <class Items>
int indexByName(const Items& items, std::string_view name) {
  auto it = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.name == name; });
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

}  // namespace

int AnimationLayer::findState(std::string_view stateName) const {
  return indexByName(states, stateName);
}

int AnimationController::findParameter(std::string_view parameterName) const {
  return indexByName(parameters, parameterName);
}

}  // namespace engine
