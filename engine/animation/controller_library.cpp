/*
 * Loads a controller by name once per world and remembers the outcome, be it the controller or an
 * error text. load looks in entries_ first, has read fill a missing entry, then returns the shared
 * controller or throws.
 */
#include "engine/animation/controller_library.h"

#include <nlohmann/json.hpp>

#include "engine/animation/controller_parser.h"
#include "engine/core/world.h"
#include "engine/scene/content_error.h"
#include "engine/scene/content_file.h"

namespace engine {

ControllerLibrary& ControllerLibrary::of(World& world) {
  return world.statics<ControllerLibrary>();
}

std::shared_ptr<const AnimationController> ControllerLibrary::load(World& world,
                                                                   const std::string& name) {
  auto it = entries_.find(name);
  // read hands back a ContentError as an entry instead of throwing it, so emplace stores failures
  // too.
  if (it == entries_.end()) it = entries_.emplace(name, read(world, name)).first;
  if (!it->second.controller) throw ContentError(it->second.error);
  return it->second.controller;
}

ControllerLibrary::Entry ControllerLibrary::read(World& world, const std::string& name) {
  // Tested before the name becomes part of a path.
  if (!isSafeContentName(name)) {
    return {nullptr, "animation controller name \"" + name + "\" is not allowed"};
  }
  try {
    const std::string file =
        contentFilePath(world.config().contentDir, "animation/" + name + ".json");
    auto parsed = parseController(readContentFile(file), file, name);
    return {std::make_shared<const AnimationController>(std::move(parsed)), {}};
  } catch (const ContentError& e) {
    return {nullptr, e.what()};
  }
}

}  // namespace engine
