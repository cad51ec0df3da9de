#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/controller.h"

namespace engine {

// Builds a controller from its file's JSON; throws ContentError naming the file and the JSON
// path of the first thing that does not fit.
AnimationController parseController(const nlohmann::json& doc, const std::string& file,
                                    const std::string& name);

}  // namespace engine
