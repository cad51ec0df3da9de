#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "autopilot/habits.h"
#include "autopilot/hands.h"
#include "autopilot/profile.h"
#include "autopilot/route.h"
#include "engine/core/ref.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine

namespace autopilot {

class Sight;

// The form the player is in, read from the control overlay shown.
enum class Form { None, Robot, Car, Dragon, Heli, Dinosaur };

// A form's control overlay: its name, the form, and the control held to fire.
struct Overlay {
  const char* canvas;
  Form form;
  const char* fire;
};

// What a player sees in a fight: itself, its controls, its health bar, the enemies, the
// pickups.
struct Battlefield {
  engine::SceneObject* player = nullptr;
  const Overlay* overlay = nullptr;  // the controls shown; none out of play
  float health = 1.0f;               // the health bar's fill
  std::vector<engine::SceneObject*> enemies;
  std::vector<engine::SceneObject*> pickups;
};

[[nodiscard]] Battlefield lookAround(const Sight& sight);
// The form whose control overlay is shown; None out of play.
[[nodiscard]] Form formOf(const Sight& sight);
// Enemies in the air: only a flying form reaches them.
[[nodiscard]] bool isFlying(const engine::SceneObject& enemy);

// The fight: picks a target, goes there (walking round buildings and hazards, or flying),
// faces it, holds fire while it is in the line of fire, uses the power attacks when enemies
// are close, takes to the air for flyers and when hurt, and lands again. It looks now and
// then (look) and steers by what it saw in between (steer).
class Fight {
 public:
  Fight(const Profile& profile, Habits& habits) : profile_(profile), habits_(habits) {}
  void look(const Sight& sight, Actions& out);
  void steer(const engine::World& world, Actions& out);
  // With nothing to fight, a roaming player walks about looking for it.
  void roam(bool roaming) { roaming_ = roaming; }

 private:
  void rethink(const Battlefield& field, double now);
  [[nodiscard]] bool changeForm(const Sight& sight, double now, Actions& out);
  void usePower(const Sight& sight, const Battlefield& field, double now, Actions& out);
  void walk(const engine::World& world, double now, Actions& out);
  void fly(Actions& out);
  void fire(bool wanted, Actions& out);
  [[nodiscard]] bool aimed(const engine::SceneObject& player, glm::vec3 at, float tolerance) const;
  [[nodiscard]] engine::SceneObject* nearest(const Battlefield& field, bool flyers) const;
  [[nodiscard]] engine::SceneObject* nearestPickup(const Battlefield& field) const;
  // Where a walker heads now, if anywhere: a pickup, a far target, or a place to look round.
  [[nodiscard]] std::optional<glm::vec3> goal(glm::vec3 at, double now);
  [[nodiscard]] Form form() const { return overlay_ == nullptr ? Form::None : overlay_->form; }

  const Profile& profile_;
  Habits& habits_;
  Route route_;
  engine::Ref<engine::SceneObject> player_;
  engine::Ref<engine::SceneObject> fireButton_;
  const Overlay* overlay_ = nullptr;  // the control overlay shown, from the constant table
  engine::Ref<engine::SceneObject> target_;
  engine::Ref<engine::SceneObject> pickup_;
  float aimOffset_ = 0.0f;  // degrees off the target it aims at, drawn at each reaction
  double nextThought_ = 0.0;
  double seenSince_ = 0.0;    // when the current target was first seen
  double lastPower_ = -1e9;   // the last power attack
  double lastSwitch_ = -1e9;  // the last change of form
  bool wantsAir_ = false;
  bool roaming_ = false;
  glm::vec3 roamTo_{0.0f};
  double roamUntil_ = -1e9;  // when it picks another place to look round
  int powerNo_ = 0;
};

}  // namespace autopilot
