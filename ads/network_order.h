#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace ads {

// The order that the priorities of one kind of ad name, one priority a network: the index of
// the network with 0 first, then 1, and so on. Only arrangements in which 0 to n-1 each occur
// once are orders.
[[nodiscard]] std::optional<std::vector<size_t>> networkOrder(std::span<const int> priorities);

}  // namespace ads
