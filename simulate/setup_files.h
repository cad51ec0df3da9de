#pragma once

#include <string>
#include <vector>

#include "simulate/parameters.h"
#include "simulate/simulation.h"

namespace simulate {

// The setup of a run from the simulation files beside the content (road, model, population)
// and the parameters that are not the content's.
[[nodiscard]] Setup readSetup(const Request& request, const std::string& contentDir,
                              const std::vector<Parameter>& parameters);

}  // namespace simulate
