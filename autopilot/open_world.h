#pragma once

#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

namespace autopilot {

class Sight;

// A stint in the open world, as a person plays one: the mode selection's open-world path
// and its tap-to-load button, play for the game time asked for, then the pause panel's Home.
class OpenWorld {
 public:
  enum class Stage { None, Going, Playing, Leaving, Done };

  // Plays the open world for this many seconds of game time at the next visit to the menu.
  void plan(double seconds);
  [[nodiscard]] Stage stage() const { return stage_; }
  // Game time played in it so far.
  [[nodiscard]] double played() const { return played_; }
  // Takes in the screen; `inPlay`: a form is on the screen and under the player's control.
  void see(const Sight& sight, bool inPlay);
  // The button that leads into or out of the open world now; null when none does.
  [[nodiscard]] engine::SceneObject* choose(const Sight& sight) const;
  void tapped(const engine::SceneObject& button);

 private:
  Stage stage_ = Stage::None;
  double seconds_ = 0.0;
  double played_ = 0.0;
  double lastSeen_ = -1.0;  // game time of the last look in play; -1 out of play
  bool inPlay_ = false;
};

}  // namespace autopilot
