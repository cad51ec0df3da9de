#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"

namespace frontend {

// The mode selection panel: the mission path leads to the level selection, the open world
// path to a tap-to-load button that loads the open world; the choice goes under "Mode".
class ModeSelectionScript final : public engine::Component {
  MECHSHIFT_TYPE(ModeSelectionScript);

 public:
  engine::Ref<engine::SceneObject> bgMusic;
  engine::Ref<engine::SceneObject> previousPanel;
  engine::Ref<engine::SceneObject> loading;
  engine::Ref<engine::SceneObject> loadingText;
  engine::Ref<engine::SceneObject> tapToLoadButtonOpenWorld;
  std::vector<engine::Ref<engine::SceneObject>> nextPanels;  // [0]: the level selection
  float timeToLoad = 0.0f;
  engine::Ref<engine::Slider> loadingbar;
  engine::Ref<engine::TextLabel> loadingPercentageText;

  void SelectMode(int modeNo);
  void MissionMode();
  void OpenWorldMode();
  void BackButton();
  void TapToLoadButton();
  void DoLoadingAnimation(engine::Ref<engine::SceneObject> panel);
  void DoLoadingAnimationOpenWorld(engine::Ref<engine::SceneObject> panel);
  void OpenURL(std::string url);

 private:
  engine::Sequence WaitForLoading(engine::Ref<engine::SceneObject> panel);
  engine::Sequence WaitForLoadingOpenWorld(engine::Ref<engine::SceneObject> panel);
  engine::Sequence WaitForOpenWorldLoading();
};

}  // namespace frontend
