#pragma once

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/widgets/fill_image.h"

namespace combat {

// The kind of an enemy; it selects what its death does besides paying its points.
enum class AIType { Robot, Drone, Car, Zombie };

// What an enemy does when it dies.
class IOnDeath {
 public:
  virtual ~IOnDeath() = default;
  virtual void OnDeath() = 0;
};

// An enemy's health. What a hit takes off is the victim's own figure for that kind of hit
// (launcher bullet, launcher missile, power attack), not the weapon's.
class AIDamage : public engine::Component {
  MECHSHIFT_TYPE(AIDamage);

 public:
  AIType type = AIType::Robot;
  float curentHealth = 0.0f;  // may go below 0
  float maxHealth = 100.0f;
  engine::Ref<engine::FillImage> healthFiller;
  bool isDead = false;
  float bulletDamage = 0.0f;
  float rocketDamage = 0.0f;
  float powerDamage = 0.0f;
  int points = 0;
  engine::Ref<engine::SceneObject> destroyParticle;  // a template
  engine::Event<> onDeath;                           // raised once, at the death

  // Takes a hit; the first that brings health to 0 or below raises onDeath.
  void Damage(float damage);

 protected:
  AIDamage() = default;  // only concrete enemy health components are placed
  void start() override;

 private:
  void showHealth();
};

}  // namespace combat

MECHSHIFT_ENUM(combat::AIType, {"Robot", combat::AIType::Robot}, {"Drone", combat::AIType::Drone},
               {"Car", combat::AIType::Car}, {"Zombie", combat::AIType::Zombie});
