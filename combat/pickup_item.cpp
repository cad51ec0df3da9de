/*
 * Turns a player's entry into the trigger into either healing and removal or a refusal sound, with
 * the play controller deciding whether the player is hurt.
 */
#include "combat/pickup_item.h"

#include "combat/tags.h"
#include "engine/physics/collider.h"
#include "gameplay/play_controller.h"

namespace combat {

void PickupItem::reflect(engine::Reflect<PickupItem>& r) {
  r.field("type", &PickupItem::type)
      .field("source", &PickupItem::source)
      .field("pickupClip", &PickupItem::pickupClip)
      .field("unavailableClip", &PickupItem::unavailableClip)
      .op("PostEffect", &PickupItem::PostEffect);
}

void PickupItem::start() {
  source = find<engine::AudioSource>();
}

void PickupItem::onTriggerEnter(engine::SceneObject& other) {
  auto* game = gameplay::playController(world());
  // Other objects, coins, diamonds and a world without a play controller all end here, with no
  // sound and no change.
  if (other.tag() != kPlayerTag || type != PickupType::health || game == nullptr) return;
  if (game->isHurt()) {
    game->UpdateHealth(kHeal, gameplay::HealthMode::add);
    PostEffect();
  } else {
    play(unavailableClip);
  }
}

void PickupItem::PostEffect() {
  // Disabled before the delayed removal, so the pickup cannot heal again during its last 0.15 s.
  if (auto* collider = find<engine::Collider>()) collider->setEnabled(false);
  play(pickupClip);
  world().destroy(sceneObject(), kRemoveSeconds);
}

void PickupItem::play(const engine::Asset<engine::AudioClip>& clip) {
  if (source && clip) source->PlayOneShot(clip);
}

}  // namespace combat
