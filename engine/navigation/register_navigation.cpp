/*
 * Adds NavAgent and NavigationBounds to the registry passed in; it keeps no state of its own.
 */
#include "engine/navigation/register_navigation.h"

#include "engine/navigation/nav_agent.h"
#include "engine/navigation/navigation_bounds.h"
#include "engine/reflect/registry.h"

namespace engine {

void registerNavigationTypes(TypeRegistry& r) {
  r.add<NavAgent>();
  r.add<NavigationBounds>();
}

}  // namespace engine
