/*
 * Drives a Viewer frame by frame, in one of two ways. play measures real time and steps the world
 * by it; showFrame gets a world already stepped and delays it to match the wall clock. Both end in
 * show, which presents the previous frame, draws the new one and takes the capture at most once.
 */
#include "viewer/view_session.h"

#include <algorithm>
#include <ostream>

#include "engine/core/world.h"

namespace viewer {

namespace {

// Without vsync (a virtual display), frames are held to about this rate.
constexpr double kFallbackFrame = 1.0 / 60.0;

}  // namespace

ViewSession::ViewSession(const SessionOptions& options, std::ostream& out)
    : options_(options),
      out_(out),
      viewer_(std::make_unique<Viewer>(options.viewer)),
      started_(SDL_GetPerformanceCounter()) {}

double ViewSession::elapsed() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - started_) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void ViewSession::play(engine::World& world, StandIn* standIn) {
  double last = elapsed();
  while (viewer_->takeEvents(world, true)) {
    if (standIn != nullptr && viewer_->playerTouched()) {
      standIn->handOver();
      // Forgetting the pointer makes the handover final: act isn't called again.
      standIn = nullptr;
    }
    double now = elapsed();
    if (!viewer_->hasVsync() && now - last < kFallbackFrame) {
      SDL_Delay(static_cast<Uint32>((kFallbackFrame - (now - last)) * 1000.0));
      // Read again so that the world's step includes the time slept. The delay is cut to whole
      // milliseconds: 5 ms after the last frame it sleeps 11, not 11.67.
      now = elapsed();
    }
    const double cap = world.clock().maxGameStep();
    world.clock().setFrameSeconds(std::clamp(now - last, 1e-4, cap > 0 ? cap : kFallbackFrame));
    last = now;
    if (standIn != nullptr) standIn->act();
    world.step();
    if (!show(world)) return;
  }
}

bool ViewSession::showFrame(engine::World& world) {
  if (!viewer_) return true;
  const double worldTime = world.clock().realTime();
  if (scriptStart_ < 0) scriptStart_ = worldTime;
  // World time 3 s, first shown at 1 s, at speed 2 is due 1 s after the window opened. The floor
  // keeps a speed of zero from dividing by zero.
  const double due = (worldTime - scriptStart_) / std::max(options_.speed, 1e-3);
  const double wait = due - elapsed();
  if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
  if (!viewer_->takeEvents(world, false)) return false;
  // Destroying the viewer closes the window; from then on the check at the top returns at once.
  if (!show(world)) viewer_.reset();
  return true;
}

bool ViewSession::capturePending() const {
  return !captured_ && (!options_.screenshot.empty() || options_.dumpLayout);
}

bool ViewSession::show(engine::World& world) {
  // The last frame is shown only now, so that it was rasterised during this step.
  viewer_->present();
  viewer_->draw(world);
  if (capturePending() && elapsed() >= options_.at) {
    captured_ = true;
    if (!options_.screenshot.empty()) {
      // Read after draw and before the next present, while the back buffer still holds this frame.
      writePng(options_.screenshot, viewer_->pixels(), viewer_->size());
      out_ << "screenshot " << options_.screenshot << '\n';
    }
    if (options_.dumpLayout) out_ << describeLayout(viewer_->layout()) << std::flush;
  }
  return !(captured_ && options_.quitAfter);
}

}  // namespace viewer
