#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include <SDL.h>

#include "viewer/viewer.h"

namespace engine {
class World;
}

namespace viewer {

struct SessionOptions {
  ViewerOptions viewer;
  std::string screenshot;  // a PNG of the frame shown at `at` seconds
  double at = 0.0;         // seconds of real time since the window opened
  bool quitAfter = false;  // closes after the screenshot (or the layout)
  bool dumpLayout = false;
  double speed = 1.0;  // how much faster than real time a script's frames are shown
};

// Who plays while the person watches (the autopilot), until they press or click anything.
class StandIn {
 public:
  virtual ~StandIn() = default;
  // Acts on the world before its step.
  virtual void act() = 0;
  // The person took over: lets go of whatever it holds.
  virtual void handOver() = 0;
};

// A run in a window: each frame takes the window's events, lets the world advance, then
// shows it. Either the session steps the world itself with the real frame time (play), or
// something else steps it and shows each frame here (a script, at its own frame length).
class ViewSession {
 public:
  ViewSession(const SessionOptions& options, std::ostream& out);

  // Plays until the window is closed (or the screenshot taken, with quitAfter). A frame
  // simulates the real time since the last one, at most the world's cap of game time per
  // frame: a slow machine plays slower rather than jumping. A stand-in, when given, plays
  // until the person's first key, click, touch or stick.
  void play(engine::World& world, StandIn* standIn = nullptr);
  // After a frame someone else ran: shows it, then waits until the world's real time is
  // due on the wall clock at the session's speed. Once the session is done (the screenshot
  // taken, with quitAfter) the window is closed and later frames run unseen and unpaced;
  // false only when the person closed the window.
  bool showFrame(engine::World& world);
  // Whether a screenshot or layout was asked for and not taken yet.
  [[nodiscard]] bool capturePending() const;

 private:
  [[nodiscard]] double elapsed() const;
  // Presents the frame drawn before, draws this one, takes the screenshot when due; false
  // when the session is done.
  bool show(engine::World& world);

  SessionOptions options_;
  std::ostream& out_;
  std::unique_ptr<Viewer> viewer_;  // none once the session is done
  Uint64 started_;
  bool captured_ = false;
  double scriptStart_ = -1.0;  // the world's real time at the first frame shown
};

}  // namespace viewer
