#include "platform/waypoints/waypoint_path.h"

#include <glm/geometric.hpp>

#include "platform/waypoints/waypoint.h"

namespace platform {

void WaypointPath::reflect(engine::Reflect<WaypointPath>& r) {
  r.property("count", &WaypointPath::count);
}

std::vector<Waypoint*> WaypointPath::waypoints() const {
  std::vector<Waypoint*> out;
  for (const engine::SceneObject* child : sceneObject().children()) {
    if (Waypoint* point = child->find<Waypoint>()) out.push_back(point);
  }
  return out;
}

int WaypointPath::nearestIndex(glm::vec3 point) const {
  const std::vector<Waypoint*> points = waypoints();
  int best = -1;
  float bestDistance = 0.0f;
  for (int i = 0; i < static_cast<int>(points.size()); ++i) {
    const float d = glm::distance(points[i]->position(), point);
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
