#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace shared {

// The menu's sound player: four one-shot sounds on the audio source of its object, each
// played over whatever else sounds. The one that woke last is the instance.
class AudioScript final : public engine::Component {
  MECHSHIFT_TYPE(AudioScript);

 public:
  engine::Asset<engine::AudioClip> playClip;
  engine::Asset<engine::AudioClip> clickClip;
  engine::Asset<engine::AudioClip> starClip;
  engine::Asset<engine::AudioClip> settingsClickClip;
  engine::Ref<engine::AudioSource> audioSource;

  void PlayClickSound() { playOnce(clickClip); }
  void PlayPlayButtonClickSound() { playOnce(playClip); }
  void PlaySettingsClickSound() { playOnce(settingsClickClip); }
  void PlayStarSound() { playOnce(starClip); }

 protected:
  void start() override;

 private:
  void playOnce(const engine::Asset<engine::AudioClip>& clip);
};

// The menu sounds as the panels play them, through the instance when a scene has one.
void clickSound(engine::World& world);
void playButtonSound(engine::World& world);
void arrowSound(engine::World& world);

}  // namespace shared
