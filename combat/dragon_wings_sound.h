#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace combat {

// The wing beat of a dragon's flight animation; heard only from the player's dragon.
class DragonWingsSound final : public engine::Component {
  MECHSHIFT_TYPE(DragonWingsSound);

 public:
  engine::Ref<engine::AudioSource> source;
  engine::Asset<engine::AudioClip> clip;
  bool isPlayer = false;

  // Animation hook, on each wing beat.
  void WingsSound();
};

}  // namespace combat
