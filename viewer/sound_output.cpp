/*
 * Plays the world's sounds through an SDL audio device. The game side calls hear(), which matches
 * the looping voices to the sources now playing and adds a voice for each new audible one-shot;
 * SDL calls fill() on its own thread to mix those voices into stereo. Both sides use voices_, so
 * hear() holds the device lock while it changes them. Samples come from samplesOf(), which loads a
 * clip once and uses a generated tone when no file can be read.
 */
#include "viewer/sound_output.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "viewer/tone.h"

namespace viewer {

namespace {

// A clip name may only name a file directly in the sounds folder.
bool isPlainName(const std::string& name) {
  // Dots and slashes are refused, so a name cannot lead to another folder; a clip with such a name
  // gets a tone instead.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

// The file as mono floats at the output's rate, or empty.
std::vector<float> readWave(const std::string& file) {
  SDL_AudioSpec wave;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(file.c_str(), &wave, &data, &length) == nullptr) return {};
  SDL_AudioCVT convert;
  std::vector<float> samples;
  // Zero means that the format already fits and is no error; only a negative result is.
  if (SDL_BuildAudioCVT(&convert, wave.format, wave.channels, wave.freq, AUDIO_F32SYS, 1,
                        kSampleRate) >= 0) {
    // SDL converts in place, so the buffer needs room for the largest stage, len_mult times the
    // input.
    std::vector<Uint8> buffer(static_cast<size_t>(length) * convert.len_mult);
    std::copy(data, data + length, buffer.begin());
    convert.buf = buffer.data();
    convert.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&convert) == 0) {
      const auto* floats = reinterpret_cast<const float*>(buffer.data());
      // len_cvt counts bytes, not samples.
      samples.assign(floats, floats + convert.len_cvt / sizeof(float));
    }
  }
  SDL_FreeWAV(data);
  return samples;
}

}  // namespace

SoundOutput::SoundOutput(std::string contentDir) : contentDir_(std::move(contentDir)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "mechshift view: no sound (%s)\n", SDL_GetError());
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = &SoundOutput::fillCallback;
  // The callback keeps this pointer, so the object must stay at its address while the device is
  // open.
  wanted.userdata = this;
  // With no changes allowed, SDL converts for the hardware itself and fill() can count on stereo
  // floats at kSampleRate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) {
    std::fprintf(stderr, "mechshift view: no sound (%s)\n", SDL_GetError());
    return;
  }
  // A device opens paused, so it has to be started.
  SDL_PauseAudioDevice(device_, 0);
}

SoundOutput::~SoundOutput() {
  // Closing ends the callbacks before the voices they read are destroyed.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOutput::setPaused(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

// A frame is two floats, 8 bytes, so a request of 8192 bytes is 1024 frames.
void SoundOutput::fillCallback(void* self, Uint8* stream, int bytes) {
  static_cast<SoundOutput*>(self)->fill(reinterpret_cast<float*>(stream),
                                        static_cast<size_t>(bytes) / (2 * sizeof(float)));
}

void SoundOutput::fill(float* out, size_t frames) {
  // SDL does not clear the buffer, and the voices are added to what it holds.
  std::fill(out, out + frames * 2, 0.0f);
  for (Voice& v : voices_) {
    const std::vector<float>& s = *v.samples;
    for (size_t i = 0; i < frames && !s.empty(); ++i) {
      if (v.at >= s.size()) {
        // A loop wraps inside the block and so plays on without a gap; a one-shot leaves the rest
        // of the block to the others.
        if (v.loopKey.empty()) break;
        v.at = 0;
      }
      const float sample = s[v.at++] * v.volume;
      out[2 * i] += sample;
      out[2 * i + 1] += sample;
    }
  }
  // Finished one-shots go here, while loops stay until keepLoops() drops them.
  std::erase_if(voices_,
                [](const Voice& v) { return v.loopKey.empty() && v.at >= v.samples->size(); });
  // Clamped only after the sum: two voices at 0.7 add up to 1.4 and come out as 1.
  for (size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// The name alone is the key, so the music flag counts only at a clip's first use. Tones are kept
// too, so a missing file is looked for once.
SoundOutput::Samples SoundOutput::samplesOf(const std::string& clip, bool music) {
  auto& slot = clips_[clip];
  if (slot) return slot;
  std::vector<float> samples;
  if (isPlainName(clip)) {
    const std::filesystem::path file =
        std::filesystem::path(contentDir_) / "sounds" / (clip + ".wav");
    if (std::filesystem::is_regular_file(file)) samples = readWave(file.string());
  }
  if (samples.empty()) samples = toneFor(clip, music);
  slot = std::make_shared<const std::vector<float>>(std::move(samples));
  return slot;
}

void SoundOutput::hear(engine::World& world) {
  const auto* mixer = world.findService<engine::AudioMixer>();
  if (device_ == 0 || mixer == nullptr) return;
  std::map<std::string, std::string> loopClips;  // source path: its looping clip
  SDL_LockAudioDevice(device_);
  // Has to run before the plays are read, as it fills loopClips, by which the loop below skips
  // plays that already sound as looping voices.
  keepLoops(world, loopClips);
  const auto& plays = mixer->plays();
  // heard_ carries on from the last call, which relies on plays() only growing at its end. Skipped
  // plays count as heard too.
  for (; heard_ < plays.size(); ++heard_) {
    const engine::AudioMixer::Play& play = plays[heard_];
    const auto loop = loopClips.find(play.sourcePath);
    if (!play.audible || (loop != loopClips.end() && loop->second == play.clip)) continue;
    voices_.push_back({samplesOf(play.clip, false), 0, play.volume * mixer->listenerVolume(), {}});
  }
  SDL_UnlockAudioDevice(device_);
}

void SoundOutput::keepLoops(engine::World& world, std::map<std::string, std::string>& loopClips) {
  const float listener = world.service<engine::AudioMixer>().listenerVolume();
  std::map<std::string, float> volumes;  // by the voice's key: the source's path and its clip
  for (const engine::AudioSource* source : world.findAll<engine::AudioSource>(true)) {
    if (!source->loop || !source->clip || !source->isPlaying()) continue;
    const std::string path = source->sceneObject().path();
    loopClips[path] = source->clip.name();
    // A muted source keeps its voice at volume 0, so its position runs on and unmuting does not
    // restart the clip.
    volumes[path + '|' + source->clip.name()] = source->mute ? 0.0f : source->volume() * listener;
  }
  // The key holds path and clip, so a source that changes its clip loses the old voice here and
  // gets a new one from the start below.
  std::erase_if(voices_,
                [&](const Voice& v) { return !v.loopKey.empty() && !volumes.contains(v.loopKey); });
  for (const auto& [path, clip] : loopClips) {
    const std::string key = path + '|' + clip;
    auto playing = std::find_if(voices_.begin(), voices_.end(),
                                [&](const Voice& v) { return v.loopKey == key; });
    if (playing == voices_.end()) {
      voices_.push_back({samplesOf(clip, true), 0, volumes[key], key});
    } else {
      // Loops follow their source's volume on each call, unlike one-shots, whose volume is fixed
      // when they are added.
      playing->volume = volumes[key];
    }
  }
}

}  // namespace viewer
