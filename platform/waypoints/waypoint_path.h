#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace platform {

class Waypoint;

// A path through the waypoints on its object's children, in child order (the first Waypoint
// of each child). Read afresh on each call, so points added or removed count at once.
class WaypointPath final : public engine::Component {
  MECHSHIFT_TYPE(WaypointPath);

 public:
  [[nodiscard]] std::vector<Waypoint*> waypoints() const;
  [[nodiscard]] int count() const { return static_cast<int>(waypoints().size()); }
  // The index of the waypoint closest to point (the first on a tie); -1 when there is none.
  [[nodiscard]] int nearestIndex(glm::vec3 point) const;
  [[nodiscard]] Waypoint* nearest(glm::vec3 point) const;
};

}  // namespace platform
