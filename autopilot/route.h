#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class World;
class NavMesh;
class NavPathFinder;
}  // namespace engine

namespace autopilot {

class Sight;

// A place a walker must not step into (water, a deadly pit), on the ground plane.
struct Hazard {
  glm::vec2 min;
  glm::vec2 max;
  [[nodiscard]] bool contains(glm::vec2 p, float margin) const;
};

// The hazards in sight: objects tagged "Water" or "Failed" at ground level.
[[nodiscard]] std::vector<Hazard> hazardsInSight(const Sight& sight);

// The way a walker takes to a point: the corners of a path over the navigation mesh (round
// buildings), replanned now and then, and stepped round hazards on the way.
class Route {
 public:
  Route();
  ~Route();
  Route(const Route&) = delete;
  Route& operator=(const Route&) = delete;

  // Where to head next on the way from `from` to `to`.
  [[nodiscard]] glm::vec3 next(const engine::World& world, glm::vec3 from, glm::vec3 to,
                               double now);
  // What is to be stepped round, as last seen.
  void see(const Sight& sight) { hazards_ = hazardsInSight(sight); }

 private:
  void plan(const engine::World& world, glm::vec3 from, glm::vec3 to, double now);
  [[nodiscard]] glm::vec3 roundHazards(glm::vec3 from, glm::vec3 toward) const;

  std::unique_ptr<engine::NavPathFinder> finder_;
  std::vector<glm::vec3> corners_;
  std::vector<Hazard> hazards_;
  glm::vec3 plannedTo_{0.0f};
  double plannedAt_ = -1e9;
};

}  // namespace autopilot
