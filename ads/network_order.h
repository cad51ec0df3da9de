#pragma once

#include <array>
#include <optional>

#include "platform/services/ad_network_setup.h"

namespace ads {

using NetworkOrder = std::array<platform::AdNetwork, 3>;

// The order that the three priorities of one kind of ad name: the network with 0 first, 1
// second, 2 last. Only arrangements in which 0, 1 and 2 each occur once are orders.
[[nodiscard]] std::optional<NetworkOrder> networkOrder(int marlin, int tarpon, int grouper);

}  // namespace ads
