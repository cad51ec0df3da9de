/*
 * Carries the simulated services' set-up from one world to another and looks up a network's banner
 * for callers that know only its AdNetwork value.
 */
#include "platform/services/simulated_setup.h"

#include "engine/core/world.h"
#include "platform/services/ad_network_setup.h"
#include "platform/services/anonymous_sign_in.h"
#include "platform/services/grouper_network.h"
#include "platform/services/marlin_network.h"
#include "platform/services/reachability.h"
#include "platform/services/remote_config.h"
#include "platform/services/services_core.h"
#include "platform/services/tarpon_network.h"

namespace platform {

// Only the setUp members are copied. Running state such as started flags, loaded ads and delivered
// configuration values stays behind, so the new world has to start, load and fetch for itself.
void carrySimulatedSetUp(engine::World& from, engine::World& to) {
  to.service<Reachability>().setUp = from.service<Reachability>().setUp;
  to.service<RemoteConfigService>().setUp = from.service<RemoteConfigService>().setUp;
  to.service<SimulatedAdNetworks>().setUp = from.service<SimulatedAdNetworks>().setUp;
  to.service<ServicesCore>().setUp = from.service<ServicesCore>().setUp;
  to.service<AnonymousSignIn>().setUp = from.service<AnonymousSignIn>().setUp;
}

namespace {

const SimulatedNetwork* networkOf(engine::World& world, AdNetwork network) {
  switch (network) {
    case AdNetwork::First:
      return world.findService<MarlinNetwork>();
    case AdNetwork::Second:
      return world.findService<TarponNetwork>();
    case AdNetwork::Third:
      return world.findService<GrouperNetwork>();
  }
  // Reached only for a value outside the three enumerators.
  return nullptr;
}

}  // namespace

std::optional<BannerState> bannerOf(engine::World& world, AdNetwork network) {
  const SimulatedNetwork* simulated = networkOf(world, network);
  // A world without that network reads the same as a network without a banner.
  return simulated ? simulated->banner() : std::nullopt;
}

}  // namespace platform
