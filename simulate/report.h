#pragma once

#include <string>
#include <vector>

#include "simulate/results_files.h"

namespace simulate {

// The plots (PNG, drawn by gnuplot from data files written beside them) and index.html,
// which shows them with the summary's tables.
void writeReport(const std::string& dir, const Summary& summary);
void writeComparisonPage(const std::string& dir, const std::vector<PointResult>& points);

}  // namespace simulate
