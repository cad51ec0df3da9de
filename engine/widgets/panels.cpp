/*
 * Registers the fields of the group fader and the canvas. Alpha is registered as a raw field, so
 * an invariant passes it through setAlpha again to clamp it.
 */
#include "engine/widgets/panels.h"

#include "engine/core/math.h"

namespace engine {

void GroupFader::reflect(Reflect<GroupFader>& r) {
  r.field("alpha", &GroupFader::alpha_)
      .field("interactable", &GroupFader::interactable)
      .field("blocksInput", &GroupFader::blocksInput)
      .invariant(&GroupFader::keepAlphaInRange);
}

void GroupFader::setAlpha(float alpha) {
  alpha_ = clamp01(alpha);
}

void GroupFader::keepAlphaInRange() {
  setAlpha(alpha_);
}

void Canvas::reflect(Reflect<Canvas>& r) {
  r.field("screenSize", &Canvas::screenSize);
}

}  // namespace engine
