#pragma once

#include <string>

namespace engine {
class World;
}

namespace mechshift {

// What the story is told from, read off the screen once a frame as a watcher would.
struct Glance {
  int level = -1;   // the level shown in play; -1 out of play
  int points = -1;  // the score shown
  int goal = -1;    // the goal shown beside it; -1 when none is
  int health = -1;  // the health bar, in percent; -1 when none is shown
  bool won = false;
  bool lost = false;
  friend bool operator==(const Glance&, const Glance&) = default;
};

[[nodiscard]] Glance glanceAt(engine::World& world);

}  // namespace mechshift
