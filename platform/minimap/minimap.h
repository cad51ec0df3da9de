#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace platform {

// The minimap's view of its target: where it is on the ground plane and which way it heads.
// Without a target (none set, or destroyed) it keeps the last values.
class Minimap final : public engine::Component {
  MECHSHIFT_TYPE(Minimap);

 public:
  engine::Ref<engine::SceneObject> target;
  glm::vec2 mapPosition{0.0f};  // the target's world x and z
  float mapHeading = 0.0f;      // the target's yaw in degrees, 0..360, 0 facing +Z

  void setTarget(engine::SceneObject* newTarget) { target = newTarget; }

 protected:
  void update() override;
};

}  // namespace platform
