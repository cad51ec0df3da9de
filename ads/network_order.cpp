#include "ads/network_order.h"

namespace ads {

std::optional<std::vector<size_t>> networkOrder(std::span<const int> priorities) {
  const size_t count = priorities.size();
  std::vector<size_t> order(count);
  std::vector<bool> taken(count);
  for (size_t network = 0; network < count; ++network) {
    const int place = priorities[network];
    if (place < 0 || static_cast<size_t>(place) >= count || taken[static_cast<size_t>(place)])
      return std::nullopt;
    taken[static_cast<size_t>(place)] = true;
    order[static_cast<size_t>(place)] = network;
  }
  return order;
}

}  // namespace ads
