#pragma once

#include <string>

#include "simulate/setup.h"
#include "simulate/table.h"

namespace simulate {

// A player's rows: one per day, one per level attempt.
struct PlayerRows {
  std::vector<std::vector<int64_t>> days, attempts;
};

// The columns of the two tables; the kills columns follow the model's enemy kinds.
[[nodiscard]] std::vector<std::string> dayColumns();
[[nodiscard]] std::vector<std::string> attemptColumns(const LevelModel& model);

// One player over the run's days, each launch a fresh world on the player's own store file
// in folder. Rows depend on the seed and the id only.
[[nodiscard]] PlayerRows simulatePlayer(const Setup& setup, int id, const std::string& folder);

}  // namespace simulate
