#pragma once

#include <memory>

#include "engine/core/service.h"
#include "platform/services/answer.h"

namespace engine {
class World;
}

namespace platform {

// The services core that the remote configuration and the sign-in need started first.
class ServicesCore final : public engine::WorldService {
 public:
  explicit ServicesCore(engine::World& world) : world_(world) {}
  struct SetUp {
    bool fails = false;
  };
  SetUp setUp;

  // Starts the services; answered 0.2 s of real time later.
  std::shared_ptr<Answer> initialize();
  [[nodiscard]] bool isInitialized() const { return initialized_; }

 private:
  engine::World& world_;
  bool initialized_ = false;
};

}  // namespace platform
