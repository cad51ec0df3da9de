/*
 * Makes a clip's length available to reflection under the name "length".
 */
#include "engine/audio/audio_clip.h"

namespace engine {

void AudioClip::reflect(Reflect<AudioClip>& r) {
  r.field("length", &AudioClip::length);
}

}  // namespace engine
