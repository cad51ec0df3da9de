#pragma once

#include "platform/waypoints/waypoint.h"

namespace combat {

enum class WaypointData { free, occupied };

// A waypoint of a flight path on which the flying enemy spawner places flyers; occupied while
// the flyer placed on it lives.
class SpawnPoint final : public platform::Waypoint {
  MECHSHIFT_TYPE(SpawnPoint);

 public:
  WaypointData currentState = WaypointData::free;
};

}  // namespace combat

MECHSHIFT_ENUM(combat::WaypointData, {"free", combat::WaypointData::free},
               {"occupied", combat::WaypointData::occupied});
