/*
 * Reads ad fill rates from a JSON file and turns them into load outcomes for the simulated
 * networks. readAdFill rejects rates outside 0 to 1; applyAdFill then draws once per network and
 * format.
 */
#include "simulate/ad_fill.h"

#include "engine/core/world.h"
#include "platform/services/ad_network_setup.h"
#include "simulate/json_file.h"

namespace simulate {

AdFill readAdFill(const JsonFile& file) {
  AdFill fill;
  for (size_t n = 0; n < kNetworks.size(); ++n) {
    for (size_t f = 0; f < kFormats.size(); ++f) {
      const std::string at = std::string("/adFill/") + kNetworks[n] + "/" + kFormats[f];
      const double rate = file.number(at);
      if (rate < 0 || rate > 1) file.fail(at, "must lie in [0, 1]");
      fill.rate[n][f] = rate;
    }
  }
  return fill;
}

void applyAdFill(engine::World& world, const AdFill& fill, engine::Random& random) {
  auto& networks = world.service<platform::SimulatedAdNetworks>();
  for (size_t n = 0; n < kNetworks.size(); ++n) {
    for (size_t f = 0; f < kFormats.size(); ++f) {
      // One draw is taken whatever the rate, so changing a rate does not shift the random sequence
      // for later pairs.
      const bool fills = random.value() < fill.rate[n][f];
      // The loop indices are cast to the platform enums, so kNetworks and kFormats must keep the
      // enums' order.
      networks.of(static_cast<platform::AdNetwork>(n)).load[static_cast<platform::AdFormat>(f)] = {
          fills ? platform::AdOutcome::Ok : platform::AdOutcome::Fail, 0.5};
    }
  }
}

}  // namespace simulate
