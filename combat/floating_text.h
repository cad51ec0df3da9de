#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/widgets/text_label.h"

namespace combat {

// On the floating-text template: a label with an animation; each copy goes when the clip
// it was created playing has played once.
class FloatingText final : public engine::Component {
  MECHSHIFT_TYPE(FloatingText);

 public:
  engine::Ref<engine::Animator> animator;  // its object holds the label too
  engine::Ref<engine::TextLabel> pointPopuptext;

  void SetText(std::string text);

 protected:
  void onEnable() override;
};

}  // namespace combat
