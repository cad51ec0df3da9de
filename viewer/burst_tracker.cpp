/*
 * Compares the effects' play counts with those of the previous call to find new plays, and drops
 * bursts that have outlived their time.
 */
#include "viewer/burst_tracker.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/widgets/particle_effect.h"

namespace viewer {

void BurstTracker::observe(engine::World& world, double now) {
  std::erase_if(bursts_, [now](const Burst& b) { return now - b.start > kBurstSeconds; });
  std::unordered_map<const engine::ParticleEffect*, int> seen;
  for (const engine::ParticleEffect* effect : world.findAll<engine::ParticleEffect>(true)) {
    const auto before = seen_.find(effect);
    const bool started = before == seen_.end() ? effect->playing && effect->playCount > 0
                                               : effect->playCount > before->second;
    if (started) bursts_.push_back({effect->sceneObject().position(), now});
    seen.emplace(effect, effect->playCount);
  }
  // Replacing the whole map forgets effects no longer found; one that comes back counts as first
  // seen.
  seen_ = std::move(seen);
}

}  // namespace viewer
