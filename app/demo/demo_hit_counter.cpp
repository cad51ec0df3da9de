/*
 * Keeps a tally, readable through reflection as hits, of the calls to count whose object carries a
 * Projectile.
 */
#include "app/demo/demo_hit_counter.h"

#include "platform/weapons/projectile.h"

namespace mechshift::demo {

void DemoHitCounter::reflect(engine::Reflect<DemoHitCounter>& r) {
  r.field("hits", &DemoHitCounter::hits);
}

void DemoHitCounter::count(engine::SceneObject& other) {
  if (other.find<platform::Projectile>() != nullptr) ++hits;
}

}  // namespace mechshift::demo
