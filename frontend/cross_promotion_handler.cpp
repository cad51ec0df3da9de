/*
 * Hooks OpenLink to the click of the button found on its object at start, so a tap opens
 * playstoreLink; OpenLink is also registered as an op that can be bound directly.
 */
#include "frontend/cross_promotion_handler.h"

#include "engine/widgets/button.h"
#include "shared/audio_handler.h"

namespace frontend {

void CrossPromotionHandler::reflect(engine::Reflect<CrossPromotionHandler>& r) {
  r.field("playstoreLink", &CrossPromotionHandler::playstoreLink)
      .op("OpenLink", &CrossPromotionHandler::OpenLink);
}

void CrossPromotionHandler::start() {
  if (auto* button = find<engine::Button>())
    button->onClick.add(this, &CrossPromotionHandler::OpenLink);
}

void CrossPromotionHandler::OpenLink() {
  world().app().openUrl(playstoreLink);
  // The click sound is optional: with no audio handler the link has still been opened.
  if (auto* sounds = world().instance<shared::AudioHandler>()) sounds->NormalClick();
}

}  // namespace frontend
