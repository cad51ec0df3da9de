/*
 * A repeating call scrolls the material's texture, while the trigger separately takes 1000 health
 * from a player who enters. The two paths share no state.
 */
#include "combat/water_mover.h"

#include "combat/tags.h"
#include "gameplay/play_controller.h"

namespace combat {

void WaterMover::reflect(engine::Reflect<WaterMover>& r) {
  r.field("mat", &WaterMover::mat)
      .field("speed", &WaterMover::speed)
      .op("Animate", &WaterMover::Animate);
}

void WaterMover::start() {
  invokeRepeating("Animate", engine::gameSeconds(kAnimateInterval),
                  engine::gameSeconds(kAnimateInterval));
}

void WaterMover::Animate() {
  if (!mat) return;
  glm::vec2& offset = mat->mainTextureOffset;
  // At speed 1 each call adds 0.1, so y needs about a million calls to reach 100000, where both
  // axes return to 0.
  if (offset.y < kWrap) offset.y += speed * kStep;
  if (offset.y >= kWrap) offset = glm::vec2(0.0f);
}

void WaterMover::onTriggerEnter(engine::SceneObject& other) {
  auto* game = gameplay::playController(world());
  if (other.tag() != kPlayerTag || game == nullptr) return;
  game->UpdateHealth(kDeadlyDamage, gameplay::HealthMode::subtract);
}

}  // namespace combat
