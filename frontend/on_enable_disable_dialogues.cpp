/*
 * Polls a stored flag on every update and deactivates its own scene object at 1. Other values
 * leave the object alone.
 */
#include "frontend/on_enable_disable_dialogues.h"

#include "engine/store/store.h"

namespace frontend {

void OnEnableDisableDialogues::reflect(engine::Reflect<OnEnableDisableDialogues>& r) {
  r.field("prefVariable", &OnEnableDisableDialogues::prefVariable);
}

void OnEnableDisableDialogues::update() {
  if (world().store().getInt(prefVariable) == 1) sceneObject().setActive(false);
}

}  // namespace frontend
