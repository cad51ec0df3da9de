/*
 * Registers the box's centre and size by name with the engine's reflection.
 */
#include "engine/navigation/navigation_bounds.h"

namespace engine {

void NavigationBounds::reflect(Reflect<NavigationBounds>& r) {
  r.field("center", &NavigationBounds::center).field("size", &NavigationBounds::size);
}

}  // namespace engine
