/*
 * Adds the rig, waypoint, traffic and minimap types to a type registry one by one, then passes the
 * same registry to the forms' and weapons' own registration functions.
 */
#include "platform/register_platform.h"

#include "engine/reflect/registry.h"
#include "platform/forms/register_forms.h"
#include "platform/minimap/minimap.h"
#include "platform/rig/camera_noise.h"
#include "platform/rig/follow_camera.h"
#include "platform/rig/follow_rig_controller.h"
#include "platform/traffic/traffic_manager.h"
#include "platform/waypoints/waypoint.h"
#include "platform/waypoints/waypoint_mover.h"
#include "platform/waypoints/waypoint_path.h"
#include "platform/weapons/register_weapons.h"

namespace platform {

void registerPlatformTypes(engine::TypeRegistry& r) {
  // Camera rig
  r.add<FollowRigController>();
  r.add<FollowCamera>();
  r.add<CameraNoise>();
  // An asset record, not a component, listed beside the component that refers to it.
  r.add<NoiseProfile>();
  // Waypoints
  r.add<Waypoint>();
  r.add<WaypointPath>();
  r.add<WaypointMover>();
  // Traffic
  r.add<TrafficManager>();
  // Minimap
  r.add<Minimap>();
  registerFormTypes(r);
  registerWeaponTypes(r);
}

}  // namespace platform
