#include "frontend/character_info.h"

namespace frontend {

void characterInfo::reflect(engine::Reflect<characterInfo>& r) {
  r.field("health", &characterInfo::health)
      .field("power", &characterInfo::power)
      .field("stamina", &characterInfo::stamina)
      .field("defense", &characterInfo::defense)
      .field("price", &characterInfo::price)
      .field("particles", &characterInfo::particles)
      .field("characterAnimator", &characterInfo::characterAnimator)
      .op("CharacterReact", &characterInfo::CharacterReact);
}

void characterInfo::CharacterReact() {
  if (characterAnimator) characterAnimator->setTrigger("React");
  if (particles) particles->Play();
}

}  // namespace frontend
