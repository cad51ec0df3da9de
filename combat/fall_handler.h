#pragma once

#include "combat/custom_attacks.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace combat {

// On the landing detector that follows the walking robot after it left a flying form in the
// air: high above the ground it holds the flying-down pose with wind and keeps the power
// attacks off; near the ground it starts the landing, and 1.5 s later ends the drop and
// switches the detector off.
class FallHandler final : public engine::Component {
  MECHSHIFT_TYPE(FallHandler);

 public:
  static constexpr int kFlyDownLayer = 2;
  static constexpr float kRayLength = 1000.0f;
  static constexpr float kHigh = 10.0f;  // at or above: the flying-down pose
  static constexpr float kLow = 2.0f;    // at or below: nothing to do
  static constexpr double kLandSeconds = 1.5;

  engine::Ref<engine::SceneObject> wind;
  engine::Ref<engine::Animator> playerAnim;
  engine::Ref<CustomAttacks> customAttacksScript;

  void landOff();
  void landparticleOn() {}

 protected:
  void physicsStep() override;
  void onDisable() override;

 private:
  void flyDown();
  void setInPower(bool inPower);
  void setBool(engine::Animator::Parameter& parameter, bool value);

  engine::Animator::Parameter flyDown_{"FlyDown"};
  engine::Animator::Parameter land_{"Land"};
};

}  // namespace combat
