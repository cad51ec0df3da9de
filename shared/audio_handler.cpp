/*
 * Plays the scene's sounds through four separate sources, so that music, clicks, jingles and voice
 * lines each keep their own volume and mute state. PauseBgm and StopSounds leave sources muted,
 * which is why each play method lifts the mute before it starts its sound. lastPlayed carries the
 * voice-line cycle from one PlayVO to the next, and muteSources carries what StopSounds silenced
 * over to ResumeSounds.
 */
#include "shared/audio_handler.h"

#include <algorithm>

namespace shared {

void AudioHandler::reflect(engine::Reflect<AudioHandler>& r) {
  r.singleton(engine::SingletonRule::KeepFirst)
      .requiredField("bgmSource", &AudioHandler::bgmSource)
      .requiredField("clickSource", &AudioHandler::clickSource)
      .requiredField("otherSource", &AudioHandler::otherSource)
      .requiredField("voSource", &AudioHandler::voSource)
      .requiredField("normalClick", &AudioHandler::normalClick)
      .requiredField("progressionClick", &AudioHandler::progressionClick)
      .requiredField("failClip", &AudioHandler::failClip)
      .requiredField("winClip", &AudioHandler::winClip)
      .field("enemyVos", &AudioHandler::enemyVos)
      .field("clickVol", &AudioHandler::clickVol)
      .field("bgmVol", &AudioHandler::bgmVol)
      .field("lastPlayed", &AudioHandler::lastPlayed)
      .field("muteSources", &AudioHandler::muteSources)
      .op("NormalClick", &AudioHandler::NormalClick)
      .op("ProgressionClick", &AudioHandler::ProgressionClick)
      .op("PlayBgm", &AudioHandler::PlayBgm)
      .op("PauseBgm", &AudioHandler::PauseBgm)
      .op("PlayWinSound", &AudioHandler::PlayWinSound)
      .op("PlayLooseSound", &AudioHandler::PlayLooseSound)
      .op("PlayVO", &AudioHandler::PlayVO)
      .op("StopSounds", &AudioHandler::StopSounds)
      .op("ResumeSounds", &AudioHandler::ResumeSounds);
}

void AudioHandler::NormalClick() {
  click(normalClick);
}

void AudioHandler::ProgressionClick() {
  click(progressionClick);
}

// A click is heard even while everything else is muted: it unmutes its own source first.
void AudioHandler::click(const engine::Asset<engine::AudioClip>& clip) {
  if (!clickSource) return;
  clickSource->mute = false;
  clickSource->setVolume(clickVol);
  clickSource->PlayOneShot(clip);
}

void AudioHandler::PlayBgm() {
  if (!bgmSource) return;
  bgmSource->mute = false;
  bgmSource->setVolume(bgmVol);
  bgmSource->Play();
}

void AudioHandler::PauseBgm() {
  if (!bgmSource) return;
  bgmSource->mute = true;
  // The source is stopped as well as muted, so lifting the mute alone does not bring the music
  // back; PlayBgm has to call Play again.
  bgmSource->Stop();
}

void AudioHandler::PlayWinSound() {
  playJingle(winClip);
}

void AudioHandler::PlayLooseSound() {
  playJingle(failClip);
}

void AudioHandler::playJingle(const engine::Asset<engine::AudioClip>& jingle) {
  if (!otherSource) return;
  otherSource->mute = false;
  otherSource->setVolume(0.5f);
  // The jingle becomes the source's own clip instead of a one-shot, so a second jingle takes the
  // place of the first.
  otherSource->clip = jingle;
  otherSource->Play();
}

// Without voice lines there is nothing to draw from: it plays nothing.
void AudioHandler::PlayVO() {
  if (enemyVos.empty()) return;
  const int line = drawVoiceLine();
  // Recorded before the source is checked, so the cycle moves on even when there is no voice
  // source to play the line.
  lastPlayed.push_back(line);
  if (!voSource) return;
  voSource->mute = false;
  voSource->PlayOneShot(enemyVos[static_cast<size_t>(line)], 1.0f);
}

// Every line once per cycle, in random order; a full cycle starts afresh.
int AudioHandler::drawVoiceLine() {
  // Needs at least one line: with none, the sizes compared below are both 0 on each pass and the
  // loop never returns. The caller records the result in lastPlayed; this method only reads and
  // clears it.
  const size_t lines = enemyVos.size();
  for (;;) {
    const int drawn = world().random().range(0, static_cast<int>(lines));
    const bool played = std::find(lastPlayed.begin(), lastPlayed.end(), drawn) != lastPlayed.end();
    // Draws again until an unplayed line comes up: with 3 lines and lastPlayed {2, 0}, only 1 gets
    // through.
    if (played && lastPlayed.size() < lines) continue;
    // All lines are used up, so the list is emptied and a new line drawn. The last line of one
    // cycle can therefore also open the next.
    if (lastPlayed.size() == lines) {
      lastPlayed.clear();
      continue;
    }
    return drawn;
  }
}

// Muted sources play on silently, so resuming brings them back where they are by then.
void AudioHandler::StopSounds() {
  muteSources.clear();
  for (engine::AudioSource* playing : world().findAll<engine::AudioSource>(/*activeOnly=*/true)) {
    // Sources that are already muted are recorded too, so a second call before ResumeSounds still
    // lists those that remain active.
    muteSources.emplace_back(playing);
    playing->mute = true;
  }
}

void AudioHandler::ResumeSounds() {
  for (const engine::Ref<engine::AudioSource>& muted : muteSources) {
    // A reference may have become empty since StopSounds. The list itself is kept, so resuming
    // twice merely lifts the same mutes again.
    if (muted) muted->mute = false;
  }
}

}  // namespace shared
