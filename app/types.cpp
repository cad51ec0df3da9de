/*
 * Builds the one type registry that callers share, filled with the engine's types, the platform's
 * and those of the demo.
 */
#include "app/types.h"

#include "app/demo/demo_chaser.h"
#include "app/demo/demo_counter.h"
#include "app/demo/demo_hit_counter.h"
#include "app/demo/demo_mover.h"
#include "platform/register_platform.h"

namespace mechshift {

std::shared_ptr<const engine::TypeRegistry> mechshiftTypes() {
  // Filled on the first call only, which C++ guarantees even between threads; later calls return
  // the same registry, const so that no caller can add to it.
  static const std::shared_ptr<const engine::TypeRegistry> types = [] {
    auto registry = std::make_shared<engine::TypeRegistry>();
    engine::registerEngineTypes(*registry);
    platform::registerPlatformTypes(*registry);
    registry->add<demo::DemoCounter>().add<demo::DemoMover>().add<demo::DemoLevelTable>();
    registry->add<demo::DemoChaser>().add<demo::DemoHitCounter>();
    return registry;
  }();
  return types;
}

}  // namespace mechshift
