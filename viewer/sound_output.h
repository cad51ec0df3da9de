#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace viewer {

// The world's sound through the default audio device: each audible play of the engine's
// mixer, at its volume times the listener's; looping sources for as long as they play.
// A clip sounds as CONTENT/sounds/NAME.wav when there is one, else as a tone of its own.
// Without an audio device it stays silent.
class SoundOutput {
 public:
  explicit SoundOutput(std::string contentDir);
  ~SoundOutput();
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  // Takes up what the world played since the last call.
  void hear(engine::World& world);
  void setPaused(bool paused);

 private:
  using Samples = std::shared_ptr<const std::vector<float>>;
  struct Voice {
    Samples samples;
    size_t at = 0;
    float volume = 1.0f;
    std::string loopKey;  // the looping source's path and clip; empty for a one-shot
  };
  static void fillCallback(void* self, Uint8* stream, int bytes);
  void fill(float* out, size_t frames);
  Samples samplesOf(const std::string& clip, bool music);
  void keepLoops(engine::World& world, std::map<std::string, std::string>& loopClips);

  std::string contentDir_;
  SDL_AudioDeviceID device_ = 0;
  std::vector<Voice> voices_;  // guarded by the device's lock
  std::map<std::string, Samples> clips_;
  size_t heard_ = 0;
};

}  // namespace viewer
