#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"
#include "engine/tween/tweens.h"

namespace engine {

// A pulse of its object's local scale, from fromScale to toScale and back over duration,
// that buttons and scripts restart from the beginning.
class TweenAnimation final : public Component {
  MECHSHIFT_TYPE(TweenAnimation);

 public:
  glm::vec3 fromScale{1.0f};
  glm::vec3 toScale{1.2f};
  float duration = 0.5f;
  bool autoPlay = false;  // plays each time the component enables
  int restarts = 0;

  void Restart();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void play();
  void apply(float progress);

  TweenId running_ = 0;
};

}  // namespace engine
