/*
 * Counts projectile contacts twice over, once on the component and once in the world's shared
 * DemoTally, which allHits reads back.
 */
#include "demo/demo_hit_counter.h"

#include "demo/demo_tally.h"
#include "platform/weapons/projectile.h"

namespace demo {

void DemoHitCounter::reflect(engine::Reflect<DemoHitCounter>& r) {
  r.field("hits", &DemoHitCounter::hits).property("allHits", &DemoHitCounter::allHits);
}

int DemoHitCounter::allHits() const {
  return world().service<DemoTally>().hits;
}

void DemoHitCounter::count(engine::SceneObject& other) {
  // Other objects leave both counts alone.
  if (other.find<platform::Projectile>() == nullptr) return;
  ++hits;
  ++world().service<DemoTally>().hits;
}

}  // namespace demo
