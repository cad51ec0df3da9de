#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/widgets/button.h"
#include "frontend_second/loading_steps.h"

namespace frontend_second {

enum class ScreenStatus { enabled, disabled };

// An object a screen shows or hides each time it is enabled.
struct ScreenData {
  MECHSHIFT_TYPE(ScreenData);

 public:
  engine::Ref<engine::SceneObject> myObject;
  ScreenStatus defaultStatus = ScreenStatus::enabled;
};

// One screen of the second menu: when enabled it sets up its objects in order, then shows
// the shared header. Back and forward navigation lead to previousScreen and nextScreen.
class Screens final : public engine::Component {
  MECHSHIFT_TYPE(Screens);

 public:
  std::vector<ScreenData> screenData;
  engine::Ref<engine::SceneObject> previousScreen;
  engine::Ref<engine::SceneObject> nextScreen;
  engine::Ref<engine::SceneObject> header;

 protected:
  void onEnable() override;
};

// The transition display of a screen component.
struct TransitionParts {
  engine::Ref<engine::SceneObject> loadingScreen;
  engine::Ref<engine::FillImage> loadingFiller;
  engine::Ref<engine::TextLabel> percentText;
};

// Leaves the screen that `from` sits on: hides the shared header and starts, on `from`, the
// screen-switch transition to the target it names when the transition ends.
void leaveScreen(engine::Component& from, const engine::Ref<Screens>& screen,
                 const TransitionParts& parts, std::function<engine::SceneObject*()> target);
// The same toward the screen that the link (&Screens::nextScreen, &Screens::previousScreen)
// names now.
using ScreenLink = engine::Ref<engine::SceneObject> Screens::*;
void leaveScreen(engine::Component& from, const engine::Ref<Screens>& screen,
                 const TransitionParts& parts, ScreenLink toward);

// Hides every highlight of the list, then shows the one at index (when there is one).
void highlightOnly(const std::vector<engine::Ref<engine::SceneObject>>& highlighters, int index);

// The screens share one back button: each adds its own handler when it is enabled and
// clears them all when it is disabled, so the button carries the handler of the screen shown.
template <class Screen>
void addBackHandler(const engine::Ref<engine::Button>& back, Screen* screen,
                    void (Screen::*handler)()) {
  if (back) back->onClick.add(screen, handler);
}
inline void clearBackHandlers(const engine::Ref<engine::Button>& back) {
  if (back) back->onClick.removeAllListeners();
}

}  // namespace frontend_second

MECHSHIFT_ENUM(frontend_second::ScreenStatus, {"enabled", frontend_second::ScreenStatus::enabled},
               {"disabled", frontend_second::ScreenStatus::disabled});
