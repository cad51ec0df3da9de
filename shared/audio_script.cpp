/*
 * Plays the menu's one-shot clips through a single audio source that start looks up. The free
 * functions let panels ask for a sound with only the world at hand: they fetch the current
 * instance and stay silent when there is none. playOnce is likewise silent while no source is set.
 */
#include "shared/audio_script.h"

namespace shared {

void AudioScript::reflect(engine::Reflect<AudioScript>& r) {
  r.singleton(engine::SingletonRule::TakeLatest)
      .field("playClip", &AudioScript::playClip)
      .field("clickClip", &AudioScript::clickClip)
      .field("starClip", &AudioScript::starClip)
      .field("settingsClickClip", &AudioScript::settingsClickClip)
      .field("audioSource", &AudioScript::audioSource)
      .op("PlayClickSound", &AudioScript::PlayClickSound)
      .op("PlayPlayButtonClickSound", &AudioScript::PlayPlayButtonClickSound)
      .op("PlaySettingsClickSound", &AudioScript::PlaySettingsClickSound)
      .op("PlayStarSound", &AudioScript::PlayStarSound);
}

void AudioScript::start() {
  // Overwrites whatever source the reflected field held before.
  audioSource = find<engine::AudioSource>();
}

void AudioScript::playOnce(const engine::Asset<engine::AudioClip>& clip) {
  if (audioSource) audioSource->PlayOneShot(clip);
}

void clickSound(engine::World& world) {
  if (auto* sounds = world.instance<AudioScript>()) sounds->PlayClickSound();
}

void playButtonSound(engine::World& world) {
  if (auto* sounds = world.instance<AudioScript>()) sounds->PlayPlayButtonClickSound();
}

// Arrows share the settings click; they have no clip of their own.
void arrowSound(engine::World& world) {
  if (auto* sounds = world.instance<AudioScript>()) sounds->PlaySettingsClickSound();
}

}  // namespace shared
