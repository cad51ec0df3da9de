/*
 * Each enable starts one countdown: the disable type waits in a sequence that then switches the
 * object off, while the destroy type leaves the wait to the world.
 */
#include "combat/disable_destroy_after_time.h"

namespace combat {

void DisableDestroyAfterTime::reflect(engine::Reflect<DisableDestroyAfterTime>& r) {
  r.field("life", &DisableDestroyAfterTime::life).field("type", &DisableDestroyAfterTime::type);
}

void DisableDestroyAfterTime::onEnable() {
  if (type == DisableType::disable) {
    startSequence(SetActive(life));
  } else {
    world().destroy(sceneObject(), life);
  }
}

engine::Sequence DisableDestroyAfterTime::SetActive(float seconds) {
  co_await engine::waitGameSeconds(seconds);
  sceneObject().setActive(false);
}

}  // namespace combat
