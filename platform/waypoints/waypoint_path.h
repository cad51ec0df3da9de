#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace platform {

class Waypoint;

// A path through the waypoints on its object's children, in child order (the first Waypoint
// of each child). Points added or removed count at once: the list is read again whenever
// the world's objects or components changed since it was last read.
class WaypointPath final : public engine::Component {
  MECHSHIFT_TYPE(WaypointPath);

 public:
  // Valid until the next change of the world's objects or components.
  [[nodiscard]] const std::vector<Waypoint*>& waypoints() const;
  [[nodiscard]] int count() const { return static_cast<int>(waypoints().size()); }
  // The index of the waypoint closest to point (the first on a tie); -1 when there is none.
  [[nodiscard]] int nearestIndex(glm::vec3 point) const;
  [[nodiscard]] Waypoint* nearest(glm::vec3 point) const;

 private:
  mutable std::vector<Waypoint*> points_;
  mutable uint64_t pointsVersion_ = 0;  // the world's structure version they were read at
};

}  // namespace platform
