#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "frontend/character_info.h"

namespace frontend {

// The character shop: a row of models browsed with arrows, their stats as bars, the coin
// balance, buying with coins and going on with an owned character. The index of the
// character shown last stays in a static field that the skin in play reads.
class characterSelectionScript final : public engine::Component {
  MECHSHIFT_TYPE(characterSelectionScript);

 public:
  engine::Ref<engine::SceneObject> characterCameraPoint;
  engine::Ref<engine::SceneObject> previousPanel;
  engine::Ref<engine::SceneObject> nextPanel;
  engine::Ref<engine::SceneObject> loadingPanel;
  engine::Ref<engine::SceneObject> price;
  engine::Ref<engine::SceneObject> lockedImage;
  engine::Ref<engine::SceneObject> insufficientCashPanel;
  engine::Ref<engine::SceneObject> unlockPanel;
  engine::Ref<engine::SceneObject> buyButton;
  engine::Ref<engine::SceneObject> leftArrow;
  engine::Ref<engine::SceneObject> rightArrow;
  std::vector<engine::Ref<engine::SceneObject>> characters;  // element i is character i
  engine::Ref<engine::Slider> loadingBar;
  engine::Ref<engine::Slider> healthBar;
  engine::Ref<engine::Slider> powerBar;
  engine::Ref<engine::Slider> defenseBar;
  engine::Ref<engine::Camera> mainCamera;
  float timeToLoad = 0.0f;
  engine::Ref<engine::TextLabel> loadingPercentageText;
  engine::Ref<engine::TextLabel> Earning;
  engine::Ref<engine::TextLabel> Cash;
  glm::vec3 cameraOffset{0.0f};

  struct Statics {
    int characterIndex = 0;  // the character shown; read by the skin in play
  };

  void LeftButtonFun();
  void RightButtonFun();
  void Next();
  void BuyButton();
  void Yes();
  void NO();
  void OK();
  void Back();
  void DoLoadingAnimation(engine::Ref<engine::SceneObject> panel);
  void OpenURL(std::string url);

 protected:
  void wake() override;
  void onEnable() override;
  void update() override;

 private:
  [[nodiscard]] int& characterIndex() { return world().statics<Statics>().characterIndex; }
  [[nodiscard]] characterInfo* shownInfo();
  [[nodiscard]] bool shownIsOwned();
  void CheckLocks();
  void SpecsChecker();
  void CharacterReact();
  void Deactivateall();
  void showCharacter(int index);
  void browse(int step);
  void glideCamera();
  engine::Sequence WaitForLoading(engine::Ref<engine::SceneObject> panel);
};

}  // namespace frontend
