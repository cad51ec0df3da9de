#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace shared {

// The sounds of a gameplay scene: clicks, music, the end jingles and the enemies' voice
// lines (each played once per cycle, in random order); it silences every sound of the scene
// at once and brings back exactly those it silenced. One per scene.
class AudioHandler final : public engine::Component {
  MECHSHIFT_TYPE(AudioHandler);

 public:
  engine::Ref<engine::AudioSource> bgmSource;
  engine::Ref<engine::AudioSource> clickSource;
  engine::Ref<engine::AudioSource> otherSource;
  engine::Ref<engine::AudioSource> voSource;
  engine::Asset<engine::AudioClip> normalClick;
  engine::Asset<engine::AudioClip> progressionClick;
  engine::Asset<engine::AudioClip> failClip;
  engine::Asset<engine::AudioClip> winClip;
  std::vector<engine::Asset<engine::AudioClip>> enemyVos;
  float clickVol = 1.0f;
  float bgmVol = 1.0f;
  std::vector<int> lastPlayed;
  std::vector<engine::Ref<engine::AudioSource>> muteSources;

  void NormalClick();
  void ProgressionClick();
  void PlayBgm();
  void PauseBgm();
  void PlayWinSound();
  void PlayLooseSound();
  void PlayVO();
  void StopSounds();
  void ResumeSounds();

 private:
  void click(const engine::Asset<engine::AudioClip>& clip);
  void playJingle(const engine::Asset<engine::AudioClip>& jingle);
  [[nodiscard]] int drawVoiceLine();
};

}  // namespace shared
