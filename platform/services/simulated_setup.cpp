#include "platform/services/simulated_setup.h"

#include "engine/core/world.h"
#include "platform/services/ad_network_setup.h"
#include "platform/services/reachability.h"
#include "platform/services/remote_config.h"

namespace platform {

void carrySimulatedSetUp(engine::World& from, engine::World& to) {
  to.service<Reachability>().setUp = from.service<Reachability>().setUp;
  to.service<RemoteConfigService>().setUp = from.service<RemoteConfigService>().setUp;
  to.service<SimulatedAdNetworks>().setUp = from.service<SimulatedAdNetworks>().setUp;
}

}  // namespace platform
