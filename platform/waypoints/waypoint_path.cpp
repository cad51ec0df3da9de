/*
 * Serves a path's waypoints from a cached list, rebuilt when the world's structure version differs
 * from the one it was read at; the nearest-point searches go through that same list.
 */
#include "platform/waypoints/waypoint_path.h"

#include <glm/geometric.hpp>

#include "engine/core/world.h"
#include "platform/waypoints/waypoint.h"

namespace platform {

void WaypointPath::reflect(engine::Reflect<WaypointPath>& r) {
  r.property("count", &WaypointPath::count);
}

const std::vector<Waypoint*>& WaypointPath::waypoints() const {
  const uint64_t version = world().structureVersion();
  if (version == pointsVersion_) return points_;
  points_.clear();
  for (const engine::SceneObject* child : sceneObject().children()) {
    if (Waypoint* point = child->find<Waypoint>()) points_.push_back(point);
  }
  pointsVersion_ = version;
  return points_;
}

int WaypointPath::nearestIndex(glm::vec3 point) const {
  const std::vector<Waypoint*>& points = waypoints();
  int best = -1;
  float bestDistance = 0.0f;
  for (int i = 0; i < static_cast<int>(points.size()); ++i) {
    const float d = glm::distance(points[i]->position(), point);
    // The first point is taken whatever its distance; after that only a strictly closer one wins,
    // so distances 5, 3, 3 give index 1.
    if (best < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

Waypoint* WaypointPath::nearest(glm::vec3 point) const {
  const int index = nearestIndex(point);
  return index < 0 ? nullptr : waypoints()[index];
}

}  // namespace platform
