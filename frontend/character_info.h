#pragma once

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/widgets/particle_effect.h"

namespace frontend {

// One character model of the shop row: its stats, its price and its reaction.
class characterInfo final : public engine::Component {
  MECHSHIFT_TYPE(characterInfo);

 public:
  int health = 0;
  int power = 0;
  int stamina = 0;  // kept, never shown
  int defense = 0;
  int price = 0;
  engine::Ref<engine::ParticleEffect> particles;
  engine::Ref<engine::Animator> characterAnimator;

  void CharacterReact();
};

}  // namespace frontend
