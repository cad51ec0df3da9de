#pragma once

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/scene/scene_manager.h"
#include "engine/widgets/fill_image.h"
#include "engine/widgets/text_label.h"

namespace frontend_second {

// The second build's first screen: asks the ad service to preload an interstitial and a
// rewarded video, then loads "Menu" behind a stepped bar.
class SplashScreen final : public engine::Component {
  MECHSHIFT_TYPE(SplashScreen);

 public:
  engine::Ref<engine::FillImage> loadingFiller;
  engine::Ref<engine::TextLabel> percentText;
  engine::Ref<engine::SceneObject> loadingCanvas;
  std::shared_ptr<engine::SceneLoad> asyncLevelLoad;

 protected:
  void start() override;

 private:
  engine::Sequence Loading(std::string sceneName);
};

}  // namespace frontend_second
