#pragma once

#include <string>

#include "autopilot/habits.h"
#include "autopilot/profile.h"
#include "autopilot/sight.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

namespace autopilot {

// The screens of both builds read as a person reads them: dialogs first, then the level's
// end, the objective, the shop, and the road from the main menu to a level. Only shown,
// tappable buttons are ever chosen.
class Menus {
 public:
  Menus(const Profile& profile, Habits& habits) : profile_(profile), habits_(habits) {}
  // The mission level to pick (from 1); 0 picks the highest open one.
  void setLevel(int level) { level_ = level; }
  [[nodiscard]] int level() const { return level_; }
  // After a level's end, home rather than on or again (the open world is left that way: its
  // end screens lead to the missions).
  void leaveForHome(bool home) { home_ = home; }
  // The button to tap now; null when the menus ask for nothing.
  [[nodiscard]] engine::SceneObject* choose(const Sight& sight);
  // The button chosen was tapped.
  void tapped(engine::SceneObject& button);

 private:
  [[nodiscard]] engine::SceneObject* dialogs(const Sight& sight);
  [[nodiscard]] engine::SceneObject* levelEnd(const Sight& sight);
  [[nodiscard]] engine::SceneObject* winScreen(const Sight& sight);
  [[nodiscard]] engine::SceneObject* shop(const Sight& sight);
  [[nodiscard]] engine::SceneObject* road(const Sight& sight);
  [[nodiscard]] engine::SceneObject* levelButton(const Sight& sight) const;
  // A button that was tapped again and again without an answer is given up on.
  [[nodiscard]] engine::SceneObject* unlessIgnored(engine::SceneObject* button) const;
  // On the win screen: Next when the level wanted is the one after it.
  [[nodiscard]] bool goesOn(const Sight& sight) const;

  const Profile& profile_;
  Habits& habits_;
  int level_ = 0;
  bool home_ = false;
  bool browsed_ = false;      // the shop's next character looked at, this visit
  bool videoAsked_ = false;   // the win screen's video asked for, this win
  bool dailyLooked_ = false;  // the daily reward seen to, this session
  engine::Ref<engine::SceneObject> lastTapped_;
  int sameTaps_ = 0;
  engine::Ref<engine::SceneObject> ignored_;
};

}  // namespace autopilot
