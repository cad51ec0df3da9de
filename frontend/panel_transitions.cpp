/*
 * Moves the front end from one panel or scene to the next while a bar fills. Small helpers set the
 * bar and its label and tolerate absent ones; the three sequences build on them and suspend
 * between steps, so a caller has to run them as sequences. The panel transitions fill the bar by a
 * timed tween, whereas a scene load sets it from the loader's real progress.
 */
#include "frontend/panel_transitions.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/scene/scene_manager.h"
#include "engine/tween/tweens.h"
#include "shared/audio_script.h"

namespace frontend {

namespace {
// The bar runs past 100 on purpose: the engine's progress holds at 0.9 until the scene
// activates, and 0.9 x 112 puts the bar at 100.
constexpr float kProgressScale = 112.0f;
}  // namespace

void openLink(engine::World& world, const std::string& url) {
  shared::clickSound(world);
  world.app().openUrl(url);
}

void setBar(const engine::Ref<engine::Slider>& bar, float value) {
  if (bar) bar->setValue(value);
}

void resetBar(const engine::Ref<engine::Slider>& bar, const engine::Ref<engine::TextLabel>& label) {
  setBar(bar, 0.0f);
  if (label) label->text = " ";
}

void fillBar(engine::World& world, const engine::Ref<engine::Slider>& bar, float seconds) {
  // The tween starts from wherever the bar stands, so a caller that wants a full sweep calls
  // resetBar first.
  if (bar) world.service<engine::Tweens>().tweenValue(*bar, bar->max(), seconds, true);
}

void showPercent(const engine::Ref<engine::TextLabel>& label,
                 const engine::Ref<engine::Slider>& bar, std::string_view suffix) {
  if (!label) return;
  // The number is read back from the bar, so label and bar agree; without a bar it reads 0.
  const float value = bar ? bar->value() : 0.0f;
  label->text = fmt::format(" {:.0f}{}", value, suffix);
}

engine::Sequence panelTransition(engine::World& world, Transition transition) {
  fillBar(world, transition.bar, transition.seconds);
  co_await engine::waitGameSeconds(transition.seconds);
  // The label is written once, after the wait; it does not count along with the bar.
  if (transition.percentLabel) showPercent(transition.percentLabel, transition.bar, " %");
  engine::setActive(transition.next, true);
  engine::setActive(transition.current, false);
  engine::setActive(transition.loading, false);
}

engine::Sequence tapToLoadTransition(engine::World& world, TapToLoad transition) {
  fillBar(world, transition.bar, 3.5f);
  co_await engine::waitGameSeconds(4.0);
  engine::setActive(transition.button, true);
  engine::setActive(transition.bgMusic, false);
  engine::setActive(transition.loadingText, false);
  if (transition.bar) transition.bar->sceneObject().setActive(false);
  shared::playButtonSound(world);
}

// The name and references are taken by value because the coroutine keeps its own copies across
// frames, after the caller's arguments may be gone.
engine::Sequence loadSceneWithProgress(engine::World& world, std::string scene,
                                       engine::Ref<engine::Slider> bar,
                                       engine::Ref<engine::TextLabel> label) {
  const std::shared_ptr<engine::SceneLoad> load = world.scenes().loadAsync(scene);
  load->setAllowActivation(true);
  while (!load->isDone()) {
    // Progress 0.5 gives 56, and 0.9 gives 100.8, cut to 100.
    setBar(bar, std::trunc(load->progress() * kProgressScale));
    showPercent(label, bar, "%");
    co_await engine::waitFrame();
  }
}

}  // namespace frontend
