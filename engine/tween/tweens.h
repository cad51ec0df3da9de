#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/service.h"

namespace engine {

class World;
class Slider;
class TextLabel;

enum class ScrambleMode { None, Numerals, Custom };

using TweenId = uint64_t;

// Changes values gradually over game time, in the frame's tween phase. Each tween belongs
// to an owner: once the owner is destroyed the tween ends without a word. Tweens on the same
// value all run; the one started last writes last each frame.
class Tweens final : public WorldService {
 public:
  explicit Tweens(World& world) : world_(world) {}

  // Calls apply with the progress 0..1 each frame until 1 has been applied.
  TweenId play(Entity& owner, float duration, std::function<void(float progress)> apply);
  void stop(TweenId id);
  [[nodiscard]] size_t runningCount() const;

  // From the slider's current value; snapping rounds each step to a whole number.
  void tweenValue(Slider& slider, float target, float duration, bool snapping);
  // Reveals target over the label's current text, character by character; unrevealed
  // characters show the old text (None) or random digits or scrambleChars.
  void tweenText(TextLabel& label, std::string target, float duration, bool richText,
                 ScrambleMode mode, std::string scrambleChars);

  void tween(float dt) override;

 private:
  struct Running {
    TweenId id;
    Ref<Entity> owner;
    double duration;
    double elapsed;
    std::function<void(float)> apply;
    bool done;
  };
  [[nodiscard]] bool isLive(const Running& t) const { return !t.done && t.owner; }
  void advance(Running& t, float dt);

  World& world_;
  std::deque<Running> running_;  // start order; a deque, so starts during a pass move nothing
  TweenId nextId_ = 0;
};

}  // namespace engine
