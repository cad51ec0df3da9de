/*
 * Registers the demo's component and asset types, and its tally service, with the engine's module
 * list.
 */
#include "demo/demo_chaser.h"
#include "demo/demo_counter.h"
#include "demo/demo_hit_counter.h"
#include "demo/demo_mover.h"
#include "demo/demo_tally.h"
#include "engine/core/modules.h"

namespace demo {

void registerModule(engine::Modules& modules) {
  modules.types<DemoCounter, DemoMover, DemoLevelTable, DemoChaser, DemoHitCounter>();
  modules.service<DemoTally>();
}

}  // namespace demo
