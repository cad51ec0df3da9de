#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace engine {

// Fades and locks a panel and everything under it as one group; while disabled it has no
// effect on what is under it.
class GroupFader final : public Component {
  MECHSHIFT_TYPE(GroupFader);

 public:
  bool interactable = true;
  bool blocksInput = true;

  [[nodiscard]] float alpha() const { return alpha_; }
  // Kept in 0..1; NaN reads as transparent.
  void setAlpha(float alpha);

 private:
  void keepAlphaInRange();

  float alpha_ = 1.0f;
};

// Marks the root of a screen-space interface laid out for a reference screen size.
class Canvas final : public Component {
  MECHSHIFT_TYPE(Canvas);

 public:
  glm::vec2 screenSize{1920.0f, 1080.0f};
};

}  // namespace engine
