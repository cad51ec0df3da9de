#pragma once

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace gameplay {

// The player's current form; also the index of a form in the controller's players and cameras.
enum class MyPlayerState { Walk, Car, Dragon, Heli, Dinosaur };
// How UpdateHealth applies its amount.
enum class HealthMode { add, subtract };

// What the pieces of a level (enemies, pickups, hazards, spawners) ask of the gameplay
// controller: points, health, the end of the game, whether spawning has started and where the
// player is. They reach it through this alone, never through the controller's own header.
class PlayController {
 public:
  virtual void AddPoints(int points) = 0;
  virtual void CheckGameOver() = 0;
  virtual void UpdateHealth(float amount, HealthMode healthMode) = 0;
  [[nodiscard]] virtual bool isHurt() const = 0;  // health below its most
  virtual void DisableFallDetect() = 0;
  [[nodiscard]] virtual bool spawningStarted() const = 0;
  [[nodiscard]] virtual MyPlayerState form() const = 0;
  [[nodiscard]] virtual engine::SceneObject* player() const = 0;

 protected:
  ~PlayController() = default;
};

// The scene's controller; null when there is none.
[[nodiscard]] PlayController* playController(engine::World& world);

}  // namespace gameplay

MECHSHIFT_ENUM(gameplay::MyPlayerState, {"Walk", gameplay::MyPlayerState::Walk},
               {"Car", gameplay::MyPlayerState::Car}, {"Dragon", gameplay::MyPlayerState::Dragon},
               {"Heli", gameplay::MyPlayerState::Heli},
               {"Dinosaur", gameplay::MyPlayerState::Dinosaur});
MECHSHIFT_ENUM(gameplay::HealthMode, {"add", gameplay::HealthMode::add},
               {"subtract", gameplay::HealthMode::subtract});
