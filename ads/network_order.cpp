#include "ads/network_order.h"

namespace ads {

std::optional<NetworkOrder> networkOrder(int marlin, int tarpon, int grouper) {
  using platform::AdNetwork;
  const std::array<std::pair<int, AdNetwork>, 3> priorities{
      {{marlin, AdNetwork::First}, {tarpon, AdNetwork::Second}, {grouper, AdNetwork::Third}}};
  NetworkOrder order{};
  std::array<bool, 3> taken{};
  for (const auto& [place, network] : priorities) {
    if (place < 0 || place > 2 || taken[static_cast<size_t>(place)]) return std::nullopt;
    taken[static_cast<size_t>(place)] = true;
    order[static_cast<size_t>(place)] = network;
  }
  return order;
}

}  // namespace ads
