#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace combat {

enum class PickupType { health, coin, diamond };

// A pickup with a trigger collider. A health pickup heals a hurt player once and goes; a
// player at full health hears that it is not needed, and it stays. Coins and diamonds have
// no behaviour of their own.
class PickupItem final : public engine::Component {
  MECHSHIFT_TYPE(PickupItem);

 public:
  static constexpr float kHeal = 15.0f;
  static constexpr double kRemoveSeconds = 0.15;

  PickupType type = PickupType::health;
  engine::Ref<engine::AudioSource> source;
  engine::Asset<engine::AudioClip> pickupClip;
  engine::Asset<engine::AudioClip> unavailableClip;

  // Taken: it cannot be taken again, sounds, and goes 0.15 s later.
  void PostEffect();

 protected:
  void start() override;
  void onTriggerEnter(engine::SceneObject& other) override;

 private:
  void play(const engine::Asset<engine::AudioClip>& clip);
};

}  // namespace combat

MECHSHIFT_ENUM(combat::PickupType, {"health", combat::PickupType::health},
               {"coin", combat::PickupType::coin}, {"diamond", combat::PickupType::diamond});
