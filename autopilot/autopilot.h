#pragma once

#include <cstdint>

#include "autopilot/fight.h"
#include "autopilot/habits.h"
#include "autopilot/hands.h"
#include "autopilot/menus.h"
#include "autopilot/open_world.h"
#include "autopilot/profile.h"

namespace engine {
class World;
}

namespace autopilot {

class Sight;

// A player for one world: it looks at the screen and acts through the touch layer only.
// Call tick() once a frame, before the frame runs. The same profile and seed on the same
// world play the same game, move for move.
class Autopilot {
 public:
  Autopilot(engine::World& world, Profile profile, uint64_t seed);

  // The mission level it picks next (from 1); 0, the default, picks the highest open one.
  void setLevel(int level) { menus_.setLevel(level); }
  // Plays the open world for this many seconds of game time instead of a mission, then goes
  // home.
  void roam(double seconds) { openWorld_.plan(seconds); }
  [[nodiscard]] const OpenWorld& openWorld() const { return openWorld_; }
  [[nodiscard]] const Profile& profile() const { return profile_; }

  void tick();
  // What it does now, having looked at the world; reads it and nothing else.
  [[nodiscard]] Actions decide();
  void act(const Actions& actions) { hands_.act(actions); }

 private:
  void menus(const Sight& sight, Actions& out);

  engine::World& world_;
  Profile profile_;
  Habits habits_;
  Menus menus_;
  OpenWorld openWorld_;
  Fight fight_;
  Hands hands_;
  engine::Ref<engine::SceneObject> seenButton_;
  double seenAt_ = 0.0;  // real time it was first seen
  double tappedAt_ = -1e9;
  engine::Ref<engine::SceneObject> lastTapped_;
  double nextLook_ = 0.0;  // real time of the next look at the whole screen
};

}  // namespace autopilot
