/*
 * Hands the engine's module list the platform's reflected types, grouped by feature, and then its
 * world services. It only names them: what a type offers in fields, operations and base types is
 * described by that type's own reflect function.
 */
#include "platform/module.h"

#include "engine/core/modules.h"
#include "platform/forms/car_controller.h"
#include "platform/forms/dinosaur_controller.h"
#include "platform/forms/flyer_controller.h"
#include "platform/forms/robot_controller.h"
#include "platform/minimap/minimap.h"
#include "platform/prizes/prize_board.h"
#include "platform/rig/camera_noise.h"
#include "platform/rig/follow_camera.h"
#include "platform/rig/follow_rig_controller.h"
#include "platform/services/ad_network_setup.h"
#include "platform/services/anonymous_sign_in.h"
#include "platform/services/grouper_network.h"
#include "platform/services/marlin_network.h"
#include "platform/services/reachability.h"
#include "platform/services/remote_config.h"
#include "platform/services/services_core.h"
#include "platform/services/tarpon_network.h"
#include "platform/traffic/traffic_manager.h"
#include "platform/waypoints/waypoint.h"
#include "platform/waypoints/waypoint_mover.h"
#include "platform/waypoints/waypoint_path.h"
#include "platform/weapons/projectile.h"
#include "platform/weapons/weapon_launcher.h"

namespace platform {

void registerModule(engine::Modules& m) {
  // NoiseProfile is an asset record, not a component; CameraNoise fetches it from the world's
  // assets by name.
  m.types<FollowRigController, FollowCamera, CameraNoise, NoiseProfile>();  // camera rig
  m.types<Waypoint, WaypointPath, WaypointMover, TrafficManager, Minimap>();
  m.types<RobotController, DinosaurController, CarController, FlyerController>();  // forms
  m.types<WeaponLauncher, Projectile>();
  // PrizeBoard is abstract, but the daily and timed boards name it as their reflected base, and
  // its reflect function alone describes the table, the event and the Claim operation.
  m.types<Prize, PrizeBoard, DailyPrizes, TimedPrizes>();  // daily and timed rewards
  m.service<Reachability>().service<RemoteConfigService>().service<SimulatedAdNetworks>();
  m.service<ServicesCore>().service<AnonymousSignIn>();
  m.service<MarlinNetwork>().service<TarponNetwork>().service<GrouperNetwork>();
}

}  // namespace platform
