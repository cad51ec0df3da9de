#pragma once

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "platform/weapons/weapon_launcher.h"

namespace demo {

// Chases its target with the navigation agent on its object and, within range, stands,
// faces the target and fires its launcher.
class DemoChaser final : public engine::Component {
  MECHSHIFT_TYPE(DemoChaser);

 public:
  engine::Ref<engine::SceneObject> target;
  engine::Ref<platform::WeaponLauncher> launcher;
  float range = 8.0f;
  float distance = 0.0f;  // to the target, measured each frame
  int shots = 0;          // shots the launcher accepted

 protected:
  void update() override;

 private:
  void fireAt(glm::vec3 point);
};

}  // namespace demo
