/*
 * Polls a stored flag on every update and, once it reads 1, turns off the button found through
 * this component. No branch here turns it on again.
 */
#include "frontend/on_enable_disable_button.h"

#include "engine/store/store.h"
#include "engine/widgets/button.h"

namespace frontend {

void OnEnableDisableButton::reflect(engine::Reflect<OnEnableDisableButton>& r) {
  r.field("prefVariable", &OnEnableDisableButton::prefVariable);
}

void OnEnableDisableButton::update() {
  if (world().store().getInt(prefVariable) != 1) return;
  if (auto* button = find<engine::Button>()) button->interactable = false;
}

}  // namespace frontend
