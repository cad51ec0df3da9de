#pragma once

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace engine {

// A particle burst or stream; headless, it records when it plays so checks can see it.
class ParticleEffect final : public Component {
  MECHSHIFT_TYPE(ParticleEffect);

 public:
  bool playing = false;
  int playCount = 0;
  bool playOnEnable = false;

  void Play();
  void Stop() { playing = false; }

 protected:
  void onEnable() override;
};

}  // namespace engine
