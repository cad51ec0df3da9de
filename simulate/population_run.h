#pragma once

#include <functional>
#include <string>
#include <vector>

#include "simulate/setup.h"
#include "simulate/table.h"

namespace simulate {

// The players one machine (or one array task) runs: ids i, i + K, i + 2K, ... below players.
struct Shard {
  int index = 0;
  int count = 1;
};

[[nodiscard]] std::vector<int> playerIds(int players, Shard shard);

struct Results {
  Table days, attempts;
};

// Called after each player with the number done so far.
using ProgressFn = std::function<void(size_t done)>;

// Runs the players on jobs threads, each player's worlds on its own; rows come out in id
// order whatever the number of jobs. The first error stops the run and is thrown.
[[nodiscard]] Results runPlayers(const Setup& setup, const std::vector<int>& ids, int jobs,
                                 const ProgressFn& progress = {});

}  // namespace simulate
