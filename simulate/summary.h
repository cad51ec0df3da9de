#pragma once

#include "simulate/results_files.h"

namespace simulate {

// The figures a designer reads first, computed from the rows alone (so that a merge of
// shards gives the same): active players by day, the level funnel, coin balance percentiles
// by day, coins by source, the day characters are first owned, ads and videos per player-day.
[[nodiscard]] Summary summarize(const Results& results, const RunInfo& info);

}  // namespace simulate
