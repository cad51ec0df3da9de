#pragma once

#include <string>
#include <vector>

#include "simulate/parameters.h"

namespace simulate {

class JsonFile;

struct GridPoint {
  std::string name;
  std::vector<Parameter> parameters;
};

struct Grid {
  std::vector<GridPoint> points;
};

// A grid file: {"points": [{"name": "base", "set": {}}, {"name": "rich", "set": {KEY: N}}]}
// lists points one by one; {"vary": {KEY: [N, ...], ...}} makes every combination.
[[nodiscard]] Grid readGrid(const JsonFile& file);

}  // namespace simulate
