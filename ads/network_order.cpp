/*
 * Turns one priority per network into a list of networks by place, or no value if a place is out
 * of range or taken twice.
 */
#include "ads/network_order.h"

namespace ads {

std::optional<std::vector<size_t>> networkOrder(std::span<const int> priorities) {
  const size_t count = priorities.size();
  std::vector<size_t> order(count, count);  // count: no network at that place yet
  for (size_t network = 0; network < count; ++network) {
    const int place = priorities[network];
    if (place < 0 || static_cast<size_t>(place) >= count) return std::nullopt;
    size_t& at = order[static_cast<size_t>(place)];
    if (at != count) return std::nullopt;
    // Priorities 2, 0, 1 give the order 1, 2, 0.
    at = network;
  }
  return order;
}

}  // namespace ads
