#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/scene/scene.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"

namespace frontend {

// The first screen: asks the ad service to preload an interstitial and a rewarded video,
// keeps the screen awake, waits timetoLoad seconds, then loads sceneToLoad behind a bar.
class SplashController final : public engine::Component {
  MECHSHIFT_TYPE(SplashController);

 public:
  std::string sceneToLoad;
  float timetoLoad = 0.0f;
  engine::Ref<engine::Slider> loadingBar;
  engine::Ref<engine::TextLabel> loadingPercentageText;

  void LoadSplash();
  // Every scene load hides the ad service's loading overlay.
  void OnSceneLoaded(engine::Scene* scene, engine::LoadMode mode);

 protected:
  void start() override;
  void onEnable() override;
  void onDisable() override;

 private:
  engine::Sequence LoadScene();
};

}  // namespace frontend
