/*
 * Picks the player ids of a shard and simulates them on several threads. Each job fills its own
 * slot of rows, and one pass then joins the slots in the order of ids.
 */
#include "simulate/population_run.h"

#include "simulate/parallel.h"
#include "simulate/player.h"
#include "simulate/scratch_folder.h"

namespace simulate {

std::vector<int> playerIds(int players, Shard shard) {
  std::vector<int> ids;
  // Shard 1 of 3 over 8 players gives 1, 4, 7; count must be above 0, or id never advances.
  for (int id = shard.index; id < players; id += shard.count) ids.push_back(id);
  return ids;
}

Results runPlayers(const Setup& setup, const std::vector<int>& ids, int jobs,
                   const ProgressFn& progress) {
  const ScratchFolder folder;
  std::vector<PlayerRows> rows(ids.size());
  parallelFor(
      ids.size(), jobs, [&](size_t i) { rows[i] = simulatePlayer(setup, ids[i], folder.path()); },
      progress);
  Results results{{dayColumns(), {}}, {attemptColumns(setup.model), {}}};
  for (PlayerRows& player : rows) {
    for (auto& row : player.days) results.days.rows.push_back(std::move(row));
    for (auto& row : player.attempts) results.attempts.rows.push_back(std::move(row));
  }
  return results;
}

}  // namespace simulate
