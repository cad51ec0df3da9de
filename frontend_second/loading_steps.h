#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/delay.h"
#include "engine/widgets/fill_image.h"
#include "engine/widgets/text_label.h"

// The stepped loading display of the second screen set: a fill image and a percentage label
// moved in steps of one hundredth, before a scene load completes or a screen changes.
namespace frontend_second {

// The label of a step: the whole part of fill x 100, then " %". Single precision, as the
// fill is, so the steps 53 and 59 read 52 and 58.
[[nodiscard]] std::string percentLabel(float fill);

struct LoadingDisplay {
  engine::Ref<engine::FillImage> filler;
  engine::Ref<engine::TextLabel> percentText;
};

// Empties the fill, shows the overlay and begins loading the scene with activation held back.
std::shared_ptr<engine::SceneLoad> beginSteppedLoad(engine::World& world, const std::string& scene,
                                                    const engine::Ref<engine::SceneObject>& overlay,
                                                    const engine::Ref<engine::FillImage>& filler);

// Steps 0 to 99, each waiting `step` on its clock; the scene may activate from the step that
// shows 99 on; then the sequence waits until the load is done.
engine::Sequence steppedSceneLoad(std::shared_ptr<engine::SceneLoad> load, LoadingDisplay display,
                                  engine::Delay step);

// Steps 0 to 100 of 0.005 s of game time over the loading overlay, a rest of 1 s, then the
// current screen hidden, the target shown (read at the end) and the overlay hidden.
struct ScreenSwitch {
  LoadingDisplay display;
  engine::Ref<engine::SceneObject> loadingScreen;
  engine::Ref<engine::SceneObject> current;
  std::function<engine::SceneObject*()> target;
};
engine::Sequence screenSwitch(ScreenSwitch change);

}  // namespace frontend_second
