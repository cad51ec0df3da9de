#include "autopilot/open_world.h"

#include "autopilot/sight.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace autopilot {

void OpenWorld::plan(double seconds) {
  seconds_ = seconds;
  played_ = 0.0;
  lastSeen_ = -1.0;
  stage_ = seconds > 0.0 ? Stage::Going : Stage::None;
}

void OpenWorld::see(const Sight& sight, bool inPlay) {
  inPlay_ = inPlay;
  if (sight.shown("MainMenu") != nullptr) {
    // Home after a level's end in there: back in by the same path, unless the time is up.
    if (stage_ == Stage::Leaving) stage_ = Stage::Done;
    if (stage_ == Stage::Playing) stage_ = Stage::Going;
  }
  if (stage_ != Stage::Playing) return;
  // Only time under the player's control counts: not the objective, a pause, a reload.
  const double now = sight.world().clock().time();
  if (inPlay && lastSeen_ >= 0.0 && now > lastSeen_) played_ += now - lastSeen_;
  lastSeen_ = inPlay ? now : -1.0;
  if (played_ >= seconds_) stage_ = Stage::Leaving;
}

engine::SceneObject* OpenWorld::choose(const Sight& sight) const {
  switch (stage_) {
    case Stage::Going:
      // The loading overlay covers the mode selection until its button is shown.
      if (sight.shown("Loading") != nullptr) return sight.tappable("Loading", "TapToLoad");
      return sight.tappable("ModeSelection", "OpenWorldButton");
    case Stage::Leaving:
      if (engine::SceneObject* home = sight.tappable("PauseScreen", "HomeButton")) return home;
      // Out of play (an end screen, say) the menus lead home.
      return inPlay_ ? sight.tappable("GeneralCanvas", "PauseButton") : nullptr;
    default:
      return nullptr;
  }
}

void OpenWorld::tapped(const engine::SceneObject& button) {
  if (stage_ == Stage::Going && button.name() == "TapToLoad") stage_ = Stage::Playing;
}

}  // namespace autopilot
