#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/service.h"

namespace engine {

class World;
class Animator;

// The world service that advances every enabled animator once a frame, in the animate
// phase, on game time (nothing moves at time scale 0), in the order they were enabled.
class Animation final : public WorldService {
 public:
  // Takes on the animators already enabled, so the service may come after them.
  explicit Animation(World& world);

  // Called by Animator when it enables and disables.
  void add(Animator& animator);
  void remove(Animator& animator);
  [[nodiscard]] size_t animatorCount() const;

  void animate(float dt) override;

 private:
  // Removal leaves an empty slot, dropped after the pass, so that an event's operation may
  // disable or enable animators while the list is walked.
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
