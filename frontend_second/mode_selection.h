#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/widgets/button.h"
#include "engine/widgets/fill_image.h"
#include "engine/widgets/text_label.h"
#include "frontend_second/screens.h"

namespace frontend_second {

// The second menu's mode screen: a mode button highlights itself and goes on.
class ModeSelection final : public engine::Component {
  MECHSHIFT_TYPE(ModeSelection);

 public:
  struct Statics {
    int modeNumber = 0;  // the mode last clicked; nothing else reads it
  };

  std::vector<engine::Ref<engine::SceneObject>> modeHighlighters;  // by mode number
  engine::Ref<engine::Button> backBtn;
  engine::Ref<engine::FillImage> loadingFiller;
  engine::Ref<engine::TextLabel> percentText;
  engine::Ref<engine::SceneObject> loadingScreen;
  engine::Ref<Screens> screen;

  void OnModeClick(int no);
  void OnNext();
  void OnBack();

 protected:
  // Looked up as it wakes, so that a tap in its first frame already finds it.
  void wake() override { screen = find<Screens>(); }
  void onEnable() override;
  void onDisable() override { clearBackHandlers(backBtn); }

 private:
  [[nodiscard]] TransitionParts transition() const {
    return {loadingScreen, loadingFiller, percentText};
  }
};

}  // namespace frontend_second
