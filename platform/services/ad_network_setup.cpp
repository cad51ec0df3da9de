/*
 * Looks up how a simulated load or show ends, with a successful default for a format that has no
 * entry, and gives banner positions their names.
 */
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

const char* nameOf(AdPosition position) {
  switch (position) {
    case AdPosition::TopCenter:
      return "TopCenter";
    case AdPosition::TopLeft:
      return "TopLeft";
    case AdPosition::TopRight:
      return "TopRight";
    case AdPosition::BottomCenter:
      return "BottomCenter";
    case AdPosition::BottomLeft:
      return "BottomLeft";
    case AdPosition::BottomRight:
      return "BottomRight";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "?";
}

}  // namespace platform
