#pragma once

#include <string>

#include "simulate/results_files.h"

namespace simulate {

// The plots' names, in the order the page shows them, with their titles.
struct Plot {
  const char* name;
  const char* title;
};
inline constexpr Plot kPlots[] = {
    {"active", "Active players by day"},
    {"funnel", "Players who reached each level"},
    {"balance", "Coin balance by day: 10th, 50th and 90th percentile"},
    {"sources", "Coins by source, and spent"},
    {"characters", "Median first day owning 2 and 3 characters, and of the first purchase"},
    {"ads", "Ads shown and videos watched per active player-day"},
};

// Writes the data files and the gnuplot script into dir and runs gnuplot there; returns
// false (having written the data) when gnuplot is not installed.
bool drawPlots(const std::string& dir, const Summary& summary);

}  // namespace simulate
