/*
 * Keeps a playing flag and a count of plays. Playing again while already playing still raises the
 * count, and stopping leaves the count alone.
 */
#include "engine/widgets/particle_effect.h"

namespace engine {

void ParticleEffect::reflect(Reflect<ParticleEffect>& r) {
  r.field("playing", &ParticleEffect::playing)
      .field("playCount", &ParticleEffect::playCount)
      .field("playOnEnable", &ParticleEffect::playOnEnable)
      .op("Play", &ParticleEffect::Play)
      .op("Stop", &ParticleEffect::Stop);
}

void ParticleEffect::Play() {
  playing = true;
  ++playCount;
}

void ParticleEffect::onEnable() {
  if (playOnEnable) Play();
}

}  // namespace engine
