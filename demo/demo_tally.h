#pragma once

#include "engine/core/service.h"

namespace engine {
class World;
}

namespace demo {

// The demo's world service: the hits of every hit counter in the world, kept for the run.
class DemoTally final : public engine::WorldService {
 public:
  explicit DemoTally(engine::World& /*world*/) {}
  int hits = 0;
};

}  // namespace demo
