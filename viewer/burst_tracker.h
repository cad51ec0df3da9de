#pragma once

#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class World;
class ParticleEffect;
}  // namespace engine

namespace viewer {

// A particle effect's play as the viewer shows it: a brief growing, fading ball.
struct Burst {
  glm::vec3 position;
  double start;  // seconds of the viewer's own clock
};

inline constexpr double kBurstSeconds = 0.7;

// Turns the plays of the world's particle effects into bursts: each time an effect's play
// count rises (or one first seen is playing), a burst starts where it is.
class BurstTracker {
 public:
  void observe(engine::World& world, double now);
  [[nodiscard]] const std::vector<Burst>& bursts() const { return bursts_; }

 private:
  std::unordered_map<const engine::ParticleEffect*, int> seen_;
  std::vector<Burst> bursts_;
};

}  // namespace viewer
