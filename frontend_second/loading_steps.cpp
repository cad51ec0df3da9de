/*
 * Drives the percentage display that covers a scene load or a change of screen. The numbers come
 * from a step counter, not from the real progress of the load. For a scene, beginSteppedLoad must
 * come first, and the load it returns goes to steppedSceneLoad, which lets it activate at the last
 * step.
 */
#include "frontend_second/loading_steps.h"

namespace frontend_second {

namespace {
constexpr double kStepSeconds = 0.005;
constexpr double kRestSeconds = 1.0;
constexpr float kActivationPercent = 99.0f;

void setFill(const LoadingDisplay& display, float fill) {
  if (display.filler) display.filler->setFill(fill);
}

float showStep(const LoadingDisplay& display, int step) {
  const float fill = static_cast<float>(step) / 100.0f;
  setFill(display, fill);
  if (display.percentText) display.percentText->text = percentLabel(fill);
  return fill;
}
}  // namespace

std::string percentLabel(float fill) {
  const float percent = fill * 100.0f;
  return std::to_string(static_cast<int>(percent)) + " %";
}

std::shared_ptr<engine::SceneLoad> beginSteppedLoad(engine::World& world, const std::string& scene,
                                                    const engine::Ref<engine::SceneObject>& overlay,
                                                    const engine::Ref<engine::FillImage>& filler) {
  // Emptied before the overlay appears, so that the fill of an earlier load does not show.
  if (filler) filler->setFill(0.0f);
  engine::setActive(overlay, true);
  std::shared_ptr<engine::SceneLoad> load = world.scenes().loadAsync(scene);
  // Without this a quick load could replace the scene before the steps are through.
  load->setAllowActivation(false);
  return load;
}

engine::Sequence steppedSceneLoad(std::shared_ptr<engine::SceneLoad> load, LoadingDisplay display,
                                  engine::Delay step) {
  for (int i = 0; i < 100; ++i) {
    const float fill = showStep(display, i);
    // True at step 99 alone, where 0.99 x 100 rounds to exactly 99 in single precision. If no step
    // reached the threshold, activation would stay held and the wait below would not end.
    if (fill * 100.0f >= kActivationPercent) load->setAllowActivation(true);
    co_await engine::waitFor(step);
  }
  co_await engine::waitUntil([load] { return load->isDone(); });
}

engine::Sequence screenSwitch(ScreenSwitch change) {
  engine::setActive(change.loadingScreen, true);
  setFill(change.display, 0.0f);
  for (int i = 0; i <= 100; ++i) {
    showStep(change.display, i);
    co_await engine::waitGameSeconds(kStepSeconds);
  }
  co_await engine::waitGameSeconds(kRestSeconds);
  // Hidden while the overlay still covers it. leaveScreen passes the object whose component runs
  // this sequence, so nothing is awaited from here on: the target appears and the overlay goes in
  // the same resumption.
  engine::setActive(change.current, false);
  if (engine::SceneObject* target = change.target ? change.target() : nullptr) {
    target->setActive(true);
  }
  engine::setActive(change.loadingScreen, false);
}

}  // namespace frontend_second
