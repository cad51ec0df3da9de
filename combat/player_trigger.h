#pragma once

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace combat {

// On the player's forms: touching an instant-death zone (tagged "Failed") kills the player.
class PlayerTrigger final : public engine::Component {
  MECHSHIFT_TYPE(PlayerTrigger);

 public:
  static constexpr float kDeadlyDamage = 10000.0f;

 protected:
  void onTriggerEnter(engine::SceneObject& other) override { touch(other); }
  void onCollisionEnter(engine::SceneObject& other) override { touch(other); }

 private:
  void touch(const engine::SceneObject& other);
};

}  // namespace combat
