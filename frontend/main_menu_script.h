#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"

namespace frontend {

// The first panel of the menu scene: a banner, the daily reward panel when a reward is
// waiting, quitting with confirmation, the privacy dialog, links, and Play.
class MainMenuScript final : public engine::Component {
  MECHSHIFT_TYPE(MainMenuScript);

 public:
  engine::Ref<engine::SceneObject> nextPanel;
  engine::Ref<engine::SceneObject> loading;
  engine::Ref<engine::SceneObject> exitDialogue;
  engine::Ref<engine::SceneObject> dailyRewardPanel;
  engine::Ref<engine::Slider> loadingbar;
  engine::Ref<engine::TextLabel> loadingPercentageText;
  float timeToLoad = 0.0f;

  void PlayButton();
  void DoLoadingAnimation(engine::Ref<engine::SceneObject> objectToActivate);
  void OpenDailyReward();
  void Exitbtn();
  void YesButton();
  void NoButton();
  void OpenPrivacyPolicy();
  void OpenURL(std::string url);

 protected:
  void start() override;
  // The back key is polled as held, not as pressed: every frame it is down opens the
  // dialog (and clicks) again.
  void update() override;

 private:
  engine::Sequence WaitForLoading(engine::Ref<engine::SceneObject> objectToActivate);
};

}  // namespace frontend
