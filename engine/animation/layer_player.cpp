#include "engine/animation/layer_player.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/time/clock.h"

namespace engine {

LayerPlayer::LayerPlayer(const AnimationLayer& layer) : layer_(&layer), weight_(layer.weight) {
  enter(layer.defaultState);
}

void LayerPlayer::enter(int state) {
  state_ = state;
  time_ = 0.0;
  fresh_ = true;
  ++entries_;
}

void LayerPlayer::advance(double dt, std::vector<const AnimationEvent*>& passed) {
  const AnimationState& s = state();
  const double from = time_;
  const double to = s.loop ? from + dt : std::min(from + dt, s.length);
  time_ = to;
  const bool fresh = std::exchange(fresh_, false);
  if (s.events.empty()) return;
  // Summed frame lengths drift; the same tolerance as timers keeps a 0.25 s event on the
  // 25th frame at 100 per second, and the window of one frame starts where the last ended.
  const double low = fresh ? -kTimeTolerance : from + kTimeTolerance;
  const double high = to + kTimeTolerance;
  const auto firstCycle = static_cast<int64_t>(std::max(0.0, std::floor(low / s.length)));
  const auto lastCycle = s.loop ? static_cast<int64_t>(std::floor(high / s.length)) : 0;
  for (int64_t cycle = firstCycle; cycle <= lastCycle; ++cycle) {
    for (const AnimationEvent& e : s.events) {
      const double at = double(cycle) * s.length + e.time;
      if (at > low && at <= high) passed.push_back(&e);
    }
  }
}

}  // namespace engine
