#include "platform/services/ad_network_setup.h"

namespace platform {

AdStep AdNetworkSetup::loadOf(AdFormat f) const {
  auto it = load.find(f);
  return it == load.end() ? AdStep{AdOutcome::Ok, 0.5} : it->second;
}

AdStep AdNetworkSetup::showOf(AdFormat f) const {
  auto it = show.find(f);
  return it == show.end() ? AdStep{AdOutcome::Complete, 1.0} : it->second;
}

}  // namespace platform
