#pragma once

// The world the platform tests run in: the test content folder, and the engine's and the
// platform's types and services, so content files may name platform components.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/modules.h"
#include "engine/core/world.h"
#include "platform/module.h"
#include "platform/waypoints/waypoint.h"
#include "platform/waypoints/waypoint_path.h"

namespace platform {

inline std::shared_ptr<const engine::Modules> platformModules() {
  auto modules = std::make_shared<engine::Modules>();
  registerModule(*modules);
  return modules;
}

inline engine::WorldConfig platformContent(uint64_t seed = 0) {
  engine::WorldConfig config;
  config.contentDir = MECHSHIFT_TEST_DIR "/engine/content";
  config.modules = platformModules();
  config.seed = seed;
  return config;
}

inline void steps(engine::World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.step();
}

// A path object with a child per point, named P0, P1, ...
inline WaypointPath& makePath(engine::World& world, const char* name,
                              const std::vector<glm::vec3>& points) {
  engine::SceneObject& root = world.createObject(name);
  for (size_t i = 0; i < points.size(); ++i) {
    engine::SceneObject& point = world.createObject("P" + std::to_string(i), &root);
    point.setPosition(points[i]);
    point.add<Waypoint>();
  }
  return root.add<WaypointPath>();
}

}  // namespace platform
