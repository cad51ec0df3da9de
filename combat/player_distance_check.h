#pragma once

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "platform/waypoints/waypoint_mover.h"

namespace combat {

// On a path-following enemy dragon: while the player flies as a dragon within breakDistance,
// it stops on its path and faces the player; farther away it flies on.
class PlayerDistanceCheck final : public engine::Component {
  MECHSHIFT_TYPE(PlayerDistanceCheck);

 public:
  float playerDistance = 0.0f;
  float breakDistance = 50.0f;
  engine::Ref<platform::WaypointMover> mover;

  void CheckDistance();

 protected:
  void start() override;
  void update() override { CheckDistance(); }
};

}  // namespace combat
