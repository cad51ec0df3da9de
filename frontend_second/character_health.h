#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/widgets/fill_image.h"

namespace frontend_second {

// A character's health in the second set's missions: every shot that touches it (an object
// tagged hurtTag) takes damagePerHit off, the bar shows what is left, and the fall to 0
// raises onDeath once. A second life fills it again.
class CharacterHealth final : public engine::Component {
  MECHSHIFT_TYPE(CharacterHealth);

 public:
  float maxHealth = 100.0f;
  float health = 0.0f;
  float damagePerHit = 0.0f;
  std::string hurtTag;
  engine::Ref<engine::FillImage> healthFiller;
  bool isDead = false;
  engine::Event<> onDeath;

  void Damage(float amount);
  void Revive();

 protected:
  void start() override { Revive(); }
  void onTriggerEnter(engine::SceneObject& other) override;

 private:
  void showHealth();
};

}  // namespace frontend_second
