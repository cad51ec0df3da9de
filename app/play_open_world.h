#pragma once

#include <vector>

#include "app/play_glance.h"
#include "app/play_story.h"
#include "engine/core/ref.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine

namespace mechshift {

// The open world as the story tells it. Its points stop at the goal, so the kills are the
// enemies seen to fall; it has no win screen, and a loss there is a robot down, not a level.
class OpenWorldStory {
 public:
  explicit OpenWorldStory(Story& story) : story_(story) {}

  // Tells what changed between two glances; a new scene starts the count of enemies afresh.
  void look(const engine::World& world, bool newScene, const Glance& seen, const Glance& now,
            double elapsed);
  void summary(double playedSeconds);

 private:
  [[nodiscard]] int fallen(const engine::World& world, bool newScene);

  Story& story_;
  std::vector<engine::Ref<engine::SceneObject>> enemies_;  // shown last time
  int kills_ = 0;
  int points_ = 0;
  int robotsDown_ = 0;
};

}  // namespace mechshift
