#pragma once

#include "combat/ai_damage.h"

namespace combat {

// The enemy health component placed on enemies: its death pays the enemy's points to the
// gameplay controller once, does what the enemy's kind asks, and removes the enemy.
class EnemyWrapper final : public AIDamage, public IOnDeath {
  MECHSHIFT_TYPE(EnemyWrapper);

 public:
  static constexpr double kRemoveSeconds = 0.25;
  static constexpr float kExplosionRise = 5.0f;

  bool done = false;  // the death has been handled

  // The listener of onDeath; does nothing without a gameplay controller or a second time.
  void OnDeath() override;

 private:
  void explode();
  void freeSpawnPoint();
};

}  // namespace combat
