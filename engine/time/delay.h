#pragma once

#include <cstdint>

namespace engine {

// The two clocks a wait or a call can run on: game time (scaled, stopped while the time
// scale is 0) and real time (runs on during a pause).
enum class TimeKind : uint8_t { Game, Real };

// A delay on a named clock: every wait says which, so a pause never holds back by surprise
// what should run on, nor lets run what should stop. A bare number names no clock and is
// refused; gameSeconds(2.5) and realSeconds(2.5) name theirs.
struct Delay {
  Delay(double) = delete;
  Delay(double s, TimeKind kind) : seconds(s), clock(kind) {}
  double seconds;
  TimeKind clock = TimeKind::Game;
};

inline Delay gameSeconds(double seconds) {
  return {seconds, TimeKind::Game};
}
inline Delay realSeconds(double seconds) {
  return {seconds, TimeKind::Real};
}

}  // namespace engine
