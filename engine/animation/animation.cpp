/*
 * Advances the enabled animators once a frame from a list that they join and leave themselves.
 * remove only empties a slot and animate drops empty slots after its pass, so positions hold while
 * event operations change the list.
 */
#include "engine/animation/animation.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/world.h"

namespace engine {

Animation::Animation(World& world) {
  for (Animator* animator : world.findAll<Animator>()) {
    if (animator->isActiveAndEnabled()) add(*animator);
  }
}

void Animation::add(Animator& animator) {
  // The constructor may already have taken in an animator that then adds itself; a second entry
  // would advance it twice a frame.
  const bool listed = std::any_of(animators_.begin(), animators_.end(),
                                  [&](const Ref<Animator>& a) { return a.get() == &animator; });
  if (!listed) animators_.emplace_back(&animator);
}

void Animation::remove(Animator& animator) {
  // By handle: a destroyed animator's references already read as absent.
  for (Ref<Animator>& a : animators_) {
    if (a.handle() == animator.handle()) a = nullptr;
  }
}

size_t Animation::animatorCount() const {
  return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(),
                                           [](const Ref<Animator>& a) { return bool(a); }));
}

void Animation::animate(float dt) {
  if (dt <= 0.0f) return;
  // Animators enabled during the pass wait for the next frame.
  for (size_t i = 0, n = animators_.size(); i < n; ++i) {
    // Fetched by index, as add may reallocate the vector during advance.
    Animator* animator = animators_[i].get();
    if (animator != nullptr && animator->isActiveAndEnabled()) animator->advance(dt);
  }
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace engine
