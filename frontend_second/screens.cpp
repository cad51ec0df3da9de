/*
 * Holds what the menu screens share: setting up a screen when it is enabled, leaving it through
 * the loading overlay, and marking one choice among several. Both forms of leaveScreen end in the
 * same screenSwitch sequence, run by the component being left.
 */
#include "frontend_second/screens.h"

namespace frontend_second {

void ScreenData::reflect(engine::Reflect<ScreenData>& r) {
  r.field("myObject", &ScreenData::myObject).field("defaultStatus", &ScreenData::defaultStatus);
}

void Screens::reflect(engine::Reflect<Screens>& r) {
  r.field("screenData", &Screens::screenData)
      .field("previousScreen", &Screens::previousScreen)
      .field("nextScreen", &Screens::nextScreen)
      .field("header", &Screens::header);
}

void Screens::onEnable() {
  for (const ScreenData& data : screenData) {
    // Applied at each enabling, so panels opened during the last visit return to their default
    // state.
    engine::setActive(data.myObject, data.defaultStatus == ScreenStatus::enabled);
  }
  // Brings back the header that leaveScreen hid on the way out.
  engine::setActive(header, true);
}

void leaveScreen(engine::Component& from, const engine::Ref<Screens>& screen,
                 const TransitionParts& parts, std::function<engine::SceneObject*()> target) {
  if (screen) engine::setActive(screen->header, false);
  from.startSequence(screenSwitch({{parts.loadingFiller, parts.percentText},
                                   parts.loadingScreen,
                                   &from.sceneObject(),
                                   std::move(target)}));
}

void leaveScreen(engine::Component& from, const engine::Ref<Screens>& screen,
                 const TransitionParts& parts, ScreenLink toward) {
  // The link is read now and the reference copied into the lambda. With no Screens the target is
  // null, and the switch ends with the current screen hidden and no other shown.
  const engine::Ref<engine::SceneObject> target = screen ? (*screen).*toward : nullptr;
  leaveScreen(from, screen, parts, [target] { return target.get(); });
}

void highlightOnly(const std::vector<engine::Ref<engine::SceneObject>>& highlighters, int index) {
  for (const engine::Ref<engine::SceneObject>& highlight : highlighters) {
    engine::setActive(highlight, false);
  }
  // An index outside the list leaves all highlights off, which callers use by passing -1.
  if (index >= 0 && static_cast<size_t>(index) < highlighters.size()) {
    engine::setActive(highlighters[static_cast<size_t>(index)], true);
  }
}

}  // namespace frontend_second
