#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/scene/scene_manager.h"
#include "engine/widgets/button.h"
#include "engine/widgets/fill_image.h"
#include "engine/widgets/text_label.h"
#include "frontend_second/screens.h"

namespace frontend_second {

// The second menu's level screen: the levels reached so far open, the newest highlighted,
// every button labelled; a level picked is remembered and the gameplay scene loads.
class LevelSelection final : public engine::Component {
  MECHSHIFT_TYPE(LevelSelection);

 public:
  engine::Ref<engine::SceneObject> loadingScreen;
  engine::Ref<engine::FillImage> loadingFiller;
  engine::Ref<engine::TextLabel> percentText;
  // One per level, in order: a button, its lock icon as child 2, a label below it.
  std::vector<engine::Ref<engine::SceneObject>> levels;
  std::vector<engine::Ref<engine::SceneObject>> highlighters;
  std::shared_ptr<engine::SceneLoad> asyncLevelLoad;
  int unlockedLevels = 0;
  engine::Ref<engine::Button> backBtn;
  engine::Ref<Screens> screen;
  int myLevel = 0;  // 0 for the first level

  void OnLevelClick(int no);
  void OnNext();
  void OnBack();

 protected:
  // Looked up as it wakes, so that a tap in its first frame already finds it.
  void wake() override { screen = find<Screens>(); }
  void onEnable() override;
  void onDisable() override { clearBackHandlers(backBtn); }

 private:
  [[nodiscard]] int playableLevels() const;
  void openPlayableLevels();
  void labelLevels();
  engine::Sequence Loading(std::string sceneName);
};

}  // namespace frontend_second
