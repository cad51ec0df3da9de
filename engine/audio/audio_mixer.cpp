/*
 * Keeps a list of plays, each stamped with frame and real time as it is recorded.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace engine {

void AudioMixer::setListenerVolume(float volume) {
  listenerVolume_ = clamp01(volume);
}

const AudioMixer::Play& AudioMixer::record(std::string clip, std::string sourcePath, float volume,
                                           bool muted) {
  const FrameClock& clock = world_.clock();
  // Judged at the moment of the play: a later change of listener volume does not alter earlier
  // records.
  const bool audible = !muted && volume > 0.0f && listenerVolume_ > 0.0f;
  plays_.push_back({std::move(clip), std::move(sourcePath), clock.frameCount(), clock.realTime(),
                    audible, volume});
  // The reference holds only until the next play, which may move the list's storage.
  return plays_.back();
}

size_t AudioMixer::countPlays(std::string_view clip) const {
  return static_cast<size_t>(std::count_if(plays_.begin(), plays_.end(),
                                           [clip](const Play& p) { return p.clip == clip; }));
}

}  // namespace engine
