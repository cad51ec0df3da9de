#pragma once

#include <memory>

#include "engine/core/service.h"
#include "platform/services/answer.h"

namespace engine {
class World;
}

namespace platform {

// The sign-in service: the player is signed in anonymously, without an account.
class AnonymousSignIn final : public engine::WorldService {
 public:
  explicit AnonymousSignIn(engine::World& world) : world_(world) {}
  struct SetUp {
    bool fails = false;
  };
  SetUp setUp;

  [[nodiscard]] bool isSignedIn() const { return signedIn_; }
  // Answered 0.2 s of real time later; signed in from then on when it succeeds.
  std::shared_ptr<Answer> signInAnonymously();
  [[nodiscard]] int signIns() const { return signIns_; }

 private:
  engine::World& world_;
  bool signedIn_ = false;
  int signIns_ = 0;
};

}  // namespace platform
