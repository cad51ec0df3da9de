#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace frontend {

// Relays its object's enabling and disabling to event lists of the scene, and shows a
// dialog on every counter-th opening, counted over all handlers of this kind.
class OnEnableDisableEventHandler final : public engine::Component {
  MECHSHIFT_TYPE(OnEnableDisableEventHandler);

 public:
  int counter = 0;
  engine::Ref<engine::SceneObject> dialogue;
  engine::Event<> onEnableEvent;
  engine::Event<> onDisableEvent;

  struct Statics {
    int dialogueShowCounter = 0;
  };

  // An analytics hook kept for the scene's event lists; it records nothing.
  void RegisterDesignEvent(std::string eventString);

 protected:
  void onEnable() override;
  void onDisable() override { onDisableEvent.raise(); }
};

}  // namespace frontend
