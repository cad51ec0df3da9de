/*
 * Registers a character's stats, price and references, and plays its reaction: an animator trigger
 * and a particle effect, each skipped on its own when its reference is empty.
 */
#include "frontend/character_info.h"

#include <climits>

namespace frontend {

void characterInfo::reflect(engine::Reflect<characterInfo>& r) {
  // Of the numbers here only the price is bounded, to zero and above.
  r.field("health", &characterInfo::health)
      .field("power", &characterInfo::power)
      .field("stamina", &characterInfo::stamina)
      .field("defense", &characterInfo::defense)
      .boundedField("price", &characterInfo::price, 0, INT_MAX)
      .field("particles", &characterInfo::particles)
      .field("characterAnimator", &characterInfo::characterAnimator)
      .op("CharacterReact", &characterInfo::CharacterReact);
}

void characterInfo::CharacterReact() {
  if (characterAnimator) characterAnimator->setTrigger("React");
  if (particles) particles->Play();
}

}  // namespace frontend
