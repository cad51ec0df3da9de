#pragma once

#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

// Turns the object about the vertical towards the way it moves, by at most maxDegrees; it
// keeps its heading while (nearly) standing still.
void turnToward(SceneObject& object, glm::vec3 velocity, float maxDegrees);

struct StraightLimits {
  float speed = 0.0f;
  float acceleration = 0.0f;
  float stoppingDistance = 0.0f;
};

struct StraightStep {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  bool arrived = false;
};

// One frame of walking straight at destination over level ground, for agents without a
// mesh: speeding up and slowing down by the acceleration, so that it comes to a stand just
// at stoppingDistance from the destination. Height is kept.
[[nodiscard]] StraightStep stepStraight(glm::vec3 position, glm::vec3 velocity,
                                        glm::vec3 destination, const StraightLimits& limits,
                                        float dt);

// The distance over level ground.
[[nodiscard]] float flatDistance(glm::vec3 a, glm::vec3 b);

}  // namespace engine
