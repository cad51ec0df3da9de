#pragma once

#include <cstdint>

namespace engine {

// The two clocks a wait or a call can run on: game time (scaled, stopped while the time
// scale is 0) and real time (runs on during a pause).
enum class TimeKind : uint8_t { Game, Real };

// A delay on a named clock. A bare number means seconds of game time, the clock the game
// means unless it says otherwise: invoke("Hide", 2.5) == invoke("Hide", gameSeconds(2.5)).
struct Delay {
  Delay(double gameSeconds) : seconds(gameSeconds) {}  // NOLINT: implicit by design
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
