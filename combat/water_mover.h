#pragma once

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/widgets/renderer.h"

namespace combat {

// A deadly water surface: its texture scrolls, and a player that falls in dies.
class WaterMover final : public engine::Component {
  MECHSHIFT_TYPE(WaterMover);

 public:
  static constexpr double kAnimateInterval = 0.01;
  static constexpr float kStep = 0.1f;       // offset per call, times speed
  static constexpr float kWrap = 100000.0f;  // the offset starts over from here
  static constexpr float kDeadlyDamage = 1000.0f;

  engine::Asset<engine::Material> mat;
  float speed = 1.0f;

  void Animate();

 protected:
  void start() override;
  void onTriggerEnter(engine::SceneObject& other) override;
};

}  // namespace combat
