/*
 * Registers the waypoint's position with reflection, read through its getter.
 */
#include "platform/waypoints/waypoint.h"

namespace platform {

void Waypoint::reflect(engine::Reflect<Waypoint>& r) {
  r.property("position", &Waypoint::position);
}

}  // namespace platform
