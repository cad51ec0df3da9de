#pragma once

#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"

// The steps the front end's panels share: every screen change is a loading transition (an
// overlay, a bar filled to its upper limit, a wait, then the next panel shown and the
// current one hidden), and scene loads drive a bar and a percentage label.
namespace frontend {

// A link button: the click sound, then the address opened in the system's browser.
void openLink(engine::World& world, const std::string& url);

// Sets the bar's value (an absent bar ignores it).
void setBar(const engine::Ref<engine::Slider>& bar, float value);
// Empties the bar and leaves a single space in its label, before a transition.
void resetBar(const engine::Ref<engine::Slider>& bar, const engine::Ref<engine::TextLabel>& label);
// Starts a tween of the bar from its current value to its upper limit, in whole numbers.
void fillBar(engine::World& world, const engine::Ref<engine::Slider>& bar, float seconds);
// The label reads a space, the bar's value as it now holds it (a whole number), and suffix.
void showPercent(const engine::Ref<engine::TextLabel>& label,
                 const engine::Ref<engine::Slider>& bar, std::string_view suffix);

// A panel's loading transition: the bar tweened from its value to its upper limit over the
// seconds, a wait of as many seconds of game time, the label (when given) set to " N %",
// then the next panel shown and the current one and the loading overlay hidden.
struct Transition {
  engine::Ref<engine::Slider> bar;
  float seconds = 0.0f;
  engine::Ref<engine::SceneObject> next;
  engine::Ref<engine::SceneObject> current;
  engine::Ref<engine::SceneObject> loading;
  engine::Ref<engine::TextLabel> percentLabel;
};
engine::Sequence panelTransition(engine::World& world, Transition transition);

// The transition to a tap-to-load button: the bar fills in 3.5 s and rests full for half a
// second; then the button is shown (over the loading overlay, which stays), the menu music,
// the caption and the bar are hidden, and the Play sound plays.
struct TapToLoad {
  engine::Ref<engine::SceneObject> button;
  engine::Ref<engine::SceneObject> bgMusic;
  engine::Ref<engine::SceneObject> loadingText;
  engine::Ref<engine::Slider> bar;
};
engine::Sequence tapToLoadTransition(engine::World& world, TapToLoad transition);

// Loads the scene asynchronously, activating it as soon as it is ready; until then, each
// frame the bar shows the load's progress times 112 (truncated) and the label " N%".
engine::Sequence loadSceneWithProgress(engine::World& world, std::string scene,
                                       engine::Ref<engine::Slider> bar,
                                       engine::Ref<engine::TextLabel> label);

}  // namespace frontend
