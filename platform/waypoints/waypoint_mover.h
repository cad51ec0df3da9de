#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace platform {

class WaypointPath;

// Moves its object along a waypoint path at a steady speed, facing the point it heads for,
// on to the next point once within kArriveDistance of it. A looping mover starts again at
// point 0 after the last; otherwise it stays at the last. Disabled, it stands still.
class WaypointMover final : public engine::Component {
  MECHSHIFT_TYPE(WaypointMover);

 public:
  static constexpr float kArriveDistance = 0.1f;

  engine::Ref<WaypointPath> path;
  float speed = 10.0f;  // units per second of game time
  bool loop = true;
  int currentIndex = 0;  // the point it heads for; out of range reads as 0

  // Follows another path, heading first for its point nearest to the object.
  void setPath(WaypointPath* newPath);

 protected:
  void update() override;

 private:
  void moveToward(glm::vec3 target, float step);
  void moveOn(int count);
};

}  // namespace platform
