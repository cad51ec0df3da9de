/*
 * Shows how many frames passed in each interval. The engine's update calls raise the count, and
 * the repeating UpdateFPS call prints it and starts it again.
 */
#include "combat/fps.h"

namespace combat {

namespace {
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kYellow{1, 1, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
}  // namespace

void FPS::reflect(engine::Reflect<FPS>& r) {
  r.field("UpdateInterval", &FPS::UpdateInterval)
      .field("text", &FPS::text)
      .field("frames", &FPS::frames)
      .op("UpdateFPS", &FPS::UpdateFPS);
}

void FPS::start() {
  world().app().setTargetFrameRate(kTargetFrameRate);
  text = find<engine::TextLabel>();
  invokeRepeating("UpdateFPS", engine::gameSeconds(UpdateInterval),
                  engine::gameSeconds(UpdateInterval));
}

void FPS::UpdateFPS() {
  if (text) {
    // The bounds judge the raw count: 29 is red, 30 and 50 are yellow, 51 is green.
    text->color = frames < kLow ? kRed : frames <= kHigh ? kYellow : kGreen;
    text->text = "FPS: " + std::to_string(frames);
  }
  // Outside the check, so the count restarts even without a label.
  frames = 0;
}

}  // namespace combat
