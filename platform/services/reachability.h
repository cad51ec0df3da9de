#pragma once

#include "engine/core/service.h"

namespace engine {
class World;
}

namespace platform {

// The internet reachability check: what the phone reports about its connection. Scripts
// set it with `network on|off`.
class Reachability final : public engine::WorldService {
 public:
  explicit Reachability(engine::World& /*world*/) {}
  struct SetUp {
    bool reachable = true;
  };
  SetUp setUp;
  [[nodiscard]] bool isReachable() const { return setUp.reachable; }
};

}  // namespace platform
