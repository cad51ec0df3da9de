/*
 * Counts how often objects with this handler are enabled and raises scene events as they come and
 * go. The count lives in the world's statics, so all handlers advance one number while each
 * applies its own counter to it.
 */
#include "frontend/on_enable_disable_event_handler.h"

namespace frontend {

void OnEnableDisableEventHandler::reflect(engine::Reflect<OnEnableDisableEventHandler>& r) {
  r.field("counter", &OnEnableDisableEventHandler::counter)
      .field("dialogue", &OnEnableDisableEventHandler::dialogue)
      .field("onEnableEvent", &OnEnableDisableEventHandler::onEnableEvent)
      .field("onDisableEvent", &OnEnableDisableEventHandler::onDisableEvent)
      .staticField("dialogueShowCounter", &Statics::dialogueShowCounter)
      .op("RegisterDesignEvent", &OnEnableDisableEventHandler::RegisterDesignEvent);
}

void OnEnableDisableEventHandler::RegisterDesignEvent(std::string /*eventString*/) {}

void OnEnableDisableEventHandler::onEnable() {
  const int openings = ++world().statics<Statics>().dialogueShowCounter;
  // With counter 3 the dialogue appears on openings 3, 6 and 9. A counter of 0 means never, and
  // testing it first also avoids a remainder by zero.
  if (counter != 0 && openings % counter == 0) engine::setActive(dialogue, true);
  onEnableEvent.raise();
}

}  // namespace frontend
