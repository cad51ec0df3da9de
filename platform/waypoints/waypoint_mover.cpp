/*
 * Drives an object along its WaypointPath. Each update fetches the current points, repairs the
 * index, takes one step toward the target and, if that brought it close enough, advances the index
 * for the next frame.
 */
#include "platform/waypoints/waypoint_mover.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "platform/waypoints/waypoint.h"
#include "platform/waypoints/waypoint_path.h"

namespace platform {

void WaypointMover::reflect(engine::Reflect<WaypointMover>& r) {
  r.field("path", &WaypointMover::path)
      .field("speed", &WaypointMover::speed)
      .field("loop", &WaypointMover::loop)
      .field("currentIndex", &WaypointMover::currentIndex);
}

void WaypointMover::setPath(WaypointPath* newPath) {
  path = newPath;
  // nearestIndex gives -1 for a path without points; the index then becomes 0.
  currentIndex = newPath ? std::max(newPath->nearestIndex(sceneObject().position()), 0) : 0;
}

void WaypointMover::update() {
  const WaypointPath* route = path.get();
  if (route == nullptr) return;
  const std::vector<Waypoint*>& points = route->waypoints();
  if (points.empty()) return;
  const int count = static_cast<int>(points.size());
  // A scene file or game code may leave an index past the end; start over rather than fail.
  if (currentIndex < 0 || currentIndex >= count) currentIndex = 0;
  const glm::vec3 target = points[currentIndex]->position();
  moveToward(target, speed * world().clock().deltaTime());
  // Measured after the step, so arrival counts in the same frame; the index advances by at most
  // one point per frame.
  if (glm::distance(sceneObject().position(), target) <= kArriveDistance) moveOn(count);
}

void WaypointMover::moveToward(glm::vec3 target, float step) {
  engine::SceneObject& self = sceneObject();
  const glm::vec3 toTarget = target - self.position();
  const float distance = glm::length(toTarget);
  // On the target there is no direction to face, and the division below would be by zero.
  if (distance <= 0.0f) return;
  self.setRotation(engine::lookRotation(toTarget));
  // With 4 units to go, a step of 1 covers a quarter of the way; a step of 5 lands on the target
  // without overshooting.
  self.setPosition(distance <= step ? target : self.position() + toTarget * (step / distance));
}

void WaypointMover::moveOn(int count) {
  if (currentIndex + 1 < count) {
    ++currentIndex;
  } else if (loop) {
    currentIndex = 0;
  }
}

}  // namespace platform
