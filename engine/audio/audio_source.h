#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace engine {

// Plays clips from its object: one main clip with a playing state, and overlapping one-shots.
// Muting silences it without stopping it.
class AudioSource final : public Component {
  MECHSHIFT_TYPE(AudioSource);

 public:
  Asset<AudioClip> clip;
  bool mute = false;
  bool loop = false;
  bool playOnWake = false;  // plays the clip each time the component enables

  [[nodiscard]] float volume() const { return volume_; }
  // Kept in 0..1; NaN reads as silent.
  void setVolume(float volume);

  // Starts the clip from its beginning; without a clip nothing plays. A disabled source, or
  // one on an inactive object, refuses both kinds of play with a warning on the log.
  void Play();
  // Plays a clip over whatever plays; clip and playing state stay as they are.
  void PlayOneShot(Asset<AudioClip> shot, float volumeScale = 1.0f);
  void Stop() { playing_ = false; }
  // Until the clip's length has passed in real time; a looping clip plays until stopped.
  [[nodiscard]] bool isPlaying() const;

 protected:
  void onEnable() override;

 private:
  void record(const AudioClip& played, float volumeScale) const;
  [[nodiscard]] bool refusesToPlay(const AudioClip& played) const;
  void keepVolumeInRange();

  float volume_ = 1.0f;
  bool playing_ = false;
  double endsAt_ = 0.0;  // real time, for the clip as it was when it started
};

}  // namespace engine
