/*
 * The hook plays its clip as a one-shot when isPlayer is set and both source and clip are present,
 * and is otherwise silent.
 */
#include "combat/dragon_wings_sound.h"

namespace combat {

void DragonWingsSound::reflect(engine::Reflect<DragonWingsSound>& r) {
  r.field("source", &DragonWingsSound::source)
      .field("clip", &DragonWingsSound::clip)
      .field("isPlayer", &DragonWingsSound::isPlayer)
      .op("WingsSound", &DragonWingsSound::WingsSound);
}

void DragonWingsSound::WingsSound() {
  if (isPlayer && source && clip) source->PlayOneShot(clip);
}

}  // namespace combat
