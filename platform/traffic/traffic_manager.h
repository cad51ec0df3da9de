#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace platform {

class WaypointPath;

// Keeps the streets alive: every populateInterval seconds of game time it tops the cars and
// the pedestrians up to their maximum, each a copy of a random template set on a random path
// of its kind, with a WaypointMover on it (one is added when the template has none).
//
// The counters are the game's: they go up here on each copy, and game code takes one off
// when it destroys a car or a pedestrian, so that the next top-up replaces it.
//
// One per world: world.instance<TrafficManager>() is the manager that woke last.
class TrafficManager final : public engine::Component {
  MECHSHIFT_TYPE(TrafficManager);

 public:
  std::vector<engine::Ref<engine::SceneObject>> carTemplates;
  std::vector<engine::Ref<engine::SceneObject>> pedestrianTemplates;
  std::vector<engine::Ref<WaypointPath>> carPaths;
  std::vector<engine::Ref<WaypointPath>> walkPaths;
  int maxCars = 10;
  int maxPedestrians = 10;
  int liveCars = 0;
  int livePedestrians = 0;
  float populateInterval = 1.0f;  // the first top-up comes at the first frame's calls

  // Tops both kinds up to their maximum. Repeated from the first enable on; like every
  // repeating call it goes on while the component is disabled or its object inactive.
  void Populate();

 protected:
  void onEnable() override;

 private:
  // Copies until live reaches max, or until no template or path with points is left.
  void topUp(const std::vector<engine::Ref<engine::SceneObject>>& templates,
             const std::vector<engine::Ref<WaypointPath>>& paths, int& live, int max);
  void spawn(const engine::SceneObject& original, WaypointPath& path);
};

}  // namespace platform
