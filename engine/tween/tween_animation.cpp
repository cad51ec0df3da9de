/*
 * Runs the scale pulse as a tween of the world's Tweens service. play stops the run it remembers,
 * puts the object at fromScale and starts a new tween that calls apply. Disabling stops the run
 * and leaves the scale where it was.
 */
#include "engine/tween/tween_animation.h"

#include <glm/common.hpp>

#include "engine/core/world.h"

namespace engine {

void TweenAnimation::reflect(Reflect<TweenAnimation>& r) {
  r.field("fromScale", &TweenAnimation::fromScale)
      .field("toScale", &TweenAnimation::toScale)
      .field("duration", &TweenAnimation::duration)
      .field("autoPlay", &TweenAnimation::autoPlay)
      .field("restarts", &TweenAnimation::restarts)
      .op("Restart", &TweenAnimation::Restart);
}

void TweenAnimation::Restart() {
  ++restarts;
  play();
}

void TweenAnimation::onEnable() {
  if (autoPlay) play();
}

void TweenAnimation::onDisable() {
  if (Tweens* tweens = world().findService<Tweens>()) tweens->stop(running_);
}

void TweenAnimation::play() {
  Tweens* tweens = world().findService<Tweens>();
  if (tweens == nullptr) return;
  // Otherwise the old run would go on writing the same scale beside the new one.
  tweens->stop(running_);
  apply(0.0f);
  running_ = tweens->play(*this, duration, [this](float p) { apply(p); });
}

void TweenAnimation::apply(float progress) {
  // Out over the first half, back over the second.
  const float leg = progress < 0.5f ? progress * 2.0f : (1.0f - progress) * 2.0f;
  // Progress 0.25 and 0.75 both give a leg of 0.5, halfway between the scales.
  sceneObject().setLocalScale(glm::mix(fromScale, toScale, leg));
}

}  // namespace engine
