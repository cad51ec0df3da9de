#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Due times come from float delays and summed frame lengths; this much earlier still counts
// as due, so that a wait of 3/60 s ends after exactly three frames.
inline constexpr double kTimeTolerance = 1e-5;

// Game time one frame simulates at most by default, as on a phone that fell behind: a long
// frame or a huge time scale never runs an endless number of fixed steps, animation cycles
// or repeating calls.
inline constexpr double kMaxGameStep = 1.0 / 3.0;
// The clocks stop here rather than overflow, however long the frames.
inline constexpr double kLastTime = 1e300;
// The longest frame a script may ask for, about three years: real time summed of such frames
// stays where a millisecond frame still moves it, for longer than any run lasts.
inline constexpr double kLongestFrame = 1e8;

// The frame clock: one frame advances real time by the frame length and game time by the
// frame length times the time scale. What the frame simulates of it (deltaTime(): the fixed
// steps, tweens, animation, movement) is at most maxGameStep().
class FrameClock {
 public:
  [[nodiscard]] float deltaTime() const { return static_cast<float>(deltaGame_); }
  [[nodiscard]] float unscaledDeltaTime() const { return static_cast<float>(deltaReal_); }
  [[nodiscard]] float timeScale() const { return timeScale_; }
  // A negative scale, or one that is not a number, stops game time.
  void setTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }
  [[nodiscard]] double time() const { return game_; }
  [[nodiscard]] double realTime() const { return real_; }
  [[nodiscard]] uint64_t frameCount() const { return frames_; }
  [[nodiscard]] float fixedDeltaTime() const { return fixedStep_; }
  void setFixedDeltaTime(float step) { fixedStep_ = step; }
  [[nodiscard]] double maxGameStep() const { return maxGameStep_; }
  void setMaxGameStep(double seconds) { maxGameStep_ = seconds; }
  [[nodiscard]] double frameSeconds() const { return frameSeconds_; }
  void setFrameSeconds(double seconds) { frameSeconds_ = seconds; }

  // Universal time in seconds since the Unix epoch; it advances with real time.
  [[nodiscard]] int64_t universalTime() const {
    // Held within the range of whole seconds however long the frames have been.
    const double seconds = universalTimePrecise();
    constexpr double kLast = 9.2e18;
    if (!(seconds < kLast)) return static_cast<int64_t>(kLast);
    return seconds > -kLast ? static_cast<int64_t>(std::floor(seconds))
                            : -static_cast<int64_t>(kLast);
  }
  [[nodiscard]] double universalTimePrecise() const {
    return static_cast<double>(universalBase_) + (real_ - realAtUniversalBase_);
  }
  void setUniversalTime(int64_t unixSeconds) {
    universalBase_ = unixSeconds;
    realAtUniversalBase_ = real_;
  }

  // While motion is held, frames advance both clocks as ever (timed waits and calls end on
  // time) but simulate none of it: no fixed steps, no per-frame updates, and tweens,
  // animation and movement get a frame of 0 s. For a harness that stands in for what moves
  // in a scene; the game itself pauses by the time scale.
  void holdMotion(bool held) { motionHeld_ = held; }
  [[nodiscard]] bool motionHeld() const { return motionHeld_; }

  // Advances by one frame; returns how many fixed physics steps are due.
  int advance() {
    deltaReal_ = frameSeconds_;
    const double scaled = frameSeconds_ * timeScale_;
    deltaGame_ = motionHeld_ ? 0.0 : std::min(scaled, maxGameStep_);
    real_ = std::min(real_ + deltaReal_, kLastTime);
    game_ = std::min(game_ + scaled, kLastTime);
    ++frames_;
    fixedAccumulator_ += deltaGame_;
    int steps = 0;
    while (fixedStep_ > 0.0f && fixedAccumulator_ + kTimeTolerance >= fixedStep_) {
      fixedAccumulator_ -= fixedStep_;
      ++steps;
    }
    return steps;
  }

 private:
  double frameSeconds_ = 1.0 / 60.0;
  double deltaReal_ = 0.0;
  double deltaGame_ = 0.0;
  double real_ = 0.0;
  double game_ = 0.0;
  float timeScale_ = 1.0f;
  bool motionHeld_ = false;
  float fixedStep_ = 0.02f;
  double maxGameStep_ = kMaxGameStep;
  double fixedAccumulator_ = 0.0;
  uint64_t frames_ = 0;
  int64_t universalBase_ = 1767225600;  // 2026-01-01T00:00:00Z
  double realAtUniversalBase_ = 0.0;
};

}  // namespace engine
