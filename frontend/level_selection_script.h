#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"

namespace frontend {

// The level selection panel: which levels are unlocked, the level picked under "Level",
// locked picks refused with a dialog, and the gameplay scene loaded behind a bar.
class LevelSelectionScript final : public engine::Component {
  MECHSHIFT_TYPE(LevelSelectionScript);

 public:
  // Level 1 first; each button's child 1 is its lock icon.
  std::vector<engine::Ref<engine::Button>> levelButton;
  engine::Ref<engine::Slider> loadingbar;
  engine::Ref<engine::TextLabel> loadingPercentageText;
  int levelNum = 1;
  int unlockLevelNum = 0;
  engine::Ref<engine::SceneObject> bgMusic;
  engine::Ref<engine::SceneObject> loadingText;
  engine::Ref<engine::SceneObject> lockLevelPanel;
  engine::Ref<engine::SceneObject> previousPanel;
  engine::Ref<engine::SceneObject> loading;
  float timeToLoad = 0.0f;

  void LoadLevel(std::string levelName);
  void Selectlevel();
  void NextButtonFunction();
  void OkButtonClick();
  void BackButton();
  void DoLoadingAnimation(engine::Ref<engine::SceneObject> panel);
  void DoLoadingAnimationForNext(engine::Ref<engine::SceneObject> panel);
  void TapToLoadButton();
  void Unlocklevelbutton();
  void OpenURL(std::string url);

  // Level n is unlocked exactly when n is at most unlockLevelNum.
  [[nodiscard]] bool isLocked(int level) const { return level > unlockLevelNum; }

 protected:
  void onEnable() override;

 private:
  engine::Sequence Wait();
  engine::Sequence WaitForLoading(engine::Ref<engine::SceneObject> panel);
  engine::Sequence WaitForLoadingNext(engine::Ref<engine::SceneObject> panel);
  void pick(int level);
  void hideUnlockedLockIcons();
};

}  // namespace frontend
