#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/service.h"

namespace engine {

class World;

// The world's audio output, headless: every play is recorded with whether it could be heard,
// so checks can ask what sounded and when.
class AudioMixer final : public WorldService {
 public:
  struct Play {
    std::string clip;
    std::string sourcePath;
    uint64_t frame;
    double time;  // real time
    bool audible;
    float volume;  // the source's volume times the play's scale
  };

  explicit AudioMixer(World& world) : world_(world) {}

  [[nodiscard]] float listenerVolume() const { return listenerVolume_; }
  // Kept in 0..1.
  void setListenerVolume(float volume);

  // Records a play now; it is audible when unmuted and both volumes are above 0.
  const Play& record(std::string clip, std::string sourcePath, float volume, bool muted);
  [[nodiscard]] const std::vector<Play>& plays() const { return plays_; }
  [[nodiscard]] size_t countPlays(std::string_view clip) const;

 private:
  World& world_;
  float listenerVolume_ = 1.0f;
  std::vector<Play> plays_;
};

}  // namespace engine
