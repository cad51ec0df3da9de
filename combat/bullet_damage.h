#pragma once

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace combat {

// On an enemy projectile: a touch of the player takes bulletDamage off the player's health
// and removes the projectile. Place it before the projectile's own mover on the object, so
// that it sees the hit before the projectile's impact takes the object away.
class BulletDamage final : public engine::Component {
  MECHSHIFT_TYPE(BulletDamage);

 public:
  float bulletDamage = 0.0f;

 protected:
  void onTriggerEnter(engine::SceneObject& other) override { hit(other); }
  void onCollisionEnter(engine::SceneObject& other) override { hit(other); }

 private:
  void hit(const engine::SceneObject& other);
};

}  // namespace combat
