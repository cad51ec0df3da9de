/*
 * Tracks the main clip by the real time at which it ends, with no update per frame, and passes
 * what it plays to the world's mixer. Play() and PlayOneShot() share the same refusal check and
 * recording, but only Play() touches the playing state.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/audio_mixer.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace engine {

// The volume field is bound straight to the member, past setVolume, so the invariant is what
// clamps it.
void AudioSource::reflect(Reflect<AudioSource>& r) {
  r.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume_)
      .field("mute", &AudioSource::mute)
      .field("loop", &AudioSource::loop)
      .field("playOnWake", &AudioSource::playOnWake)
      .property("playing", &AudioSource::isPlaying)
      .op("Play", &AudioSource::Play)
      .op("PlayOneShot", &AudioSource::PlayOneShot)
      .op("Stop", &AudioSource::Stop)
      .invariant(&AudioSource::keepVolumeInRange);
}

void AudioSource::setVolume(float volume) {
  volume_ = clamp01(volume);
}

void AudioSource::keepVolumeInRange() {
  setVolume(volume_);
}

void AudioSource::Play() {
  if (!clip) {
    playing_ = false;
    return;
  }
  // A refused play returns before any state changes, unlike a missing clip, which ends the playing
  // state.
  if (refusesToPlay(*clip)) return;
  playing_ = true;
  endsAt_ = world().clock().realTime() + clip->length;
  record(*clip, 1.0f);
}

void AudioSource::PlayOneShot(Asset<AudioClip> shot, float volumeScale) {
  // A null shot is skipped without a warning.
  if (shot && !refusesToPlay(*shot)) record(*shot, volumeScale);
}

bool AudioSource::refusesToPlay(const AudioClip& played) const {
  if (isActiveAndEnabled()) return false;
  world().log().warning(fmt::format("{}: cannot play \"{}\": the audio source is {}",
                                    sceneObject().path(), played.assetName,
                                    isEnabled() ? "on an inactive object" : "disabled"));
  return true;
}

bool AudioSource::isPlaying() const {
  // A loop ignores the end time; if loop is switched off after that time, the source stops
  // counting as playing at once.
  if (!playing_ || loop) return playing_;
  // The tolerance absorbs the sum of frame lengths landing a hair short of the clip's end.
  return world().clock().realTime() + 1e-9 < endsAt_;
}

void AudioSource::onEnable() {
  if (playOnWake) Play();
}

void AudioSource::record(const AudioClip& played, float volumeScale) const {
  AudioMixer* mixer = world().findService<AudioMixer>();
  if (mixer == nullptr) return;
  // A negative scale counts as 0, but there is no upper limit: volume 0.5 at scale 3 records 1.5.
  const float level = volume_ * std::max(volumeScale, 0.0f);
  mixer->record(played.assetName, sceneObject().path(), level, mute);
}

}  // namespace engine
