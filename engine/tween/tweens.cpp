/*
 * Steps timed callbacks forward with the frame. play queues an entry, and tween hands each live
 * one its progress until 1 has been applied. Finished, stopped and ownerless entries are marked
 * done and erased after the pass. Slider and text tweens are queued the same way, with the widget
 * they write to as owner, so their plain pointers are not used once it is destroyed.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/reveal_text.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"

namespace engine {

namespace {

// Summed float frame lengths land a hair short of the duration; this still counts as the end.
constexpr double kEndTolerance = 1e-6;

// The frames of one text tween: the revealed head of the new text, then what stands in for
// the characters not revealed yet.
struct TextFrames {
  TextLabel* label;
  Random* random;
  std::string target;
  RevealText newText;
  RevealText oldText;
  ScrambleMode mode;
  std::vector<std::string> scramble;

  void operator()(float p) const {
    if (p >= 1.0f) {
      label->text = target;
      return;
    }
    const size_t total = newText.length();
    // With 10 characters, p = 0.26 gives lround(2.6), so 3 are shown.
    const auto shown = static_cast<size_t>(std::lround(p * static_cast<float>(total)));
    label->text = newText.head(shown) + rest(shown, total);
  }

  [[nodiscard]] std::string rest(size_t shown, size_t total) const {
    // The old text goes on from the same character index; one shorter than that adds only its
    // trailing tags.
    if (mode == ScrambleMode::None) return oldText.tail(shown);
    if (scramble.empty()) return {};
    std::string out;
    const int count = static_cast<int>(scramble.size());
    for (size_t i = shown; i < total; ++i) out += scramble[random->range(0, count)];
    return out;
  }
};

std::vector<std::string> scrambleSet(ScrambleMode mode, const std::string& custom) {
  if (mode == ScrambleMode::None) return {};
  // Cut with rich text off, so a '<' in the custom set is a character like the others.
  return RevealText(mode == ScrambleMode::Numerals ? "0123456789" : custom, false).glyphs();
}

}  // namespace

TweenId Tweens::play(Entity& owner, float duration, std::function<void(float)> apply) {
  // Ids start at 1, which leaves 0 free to mean no tween.
  running_.push_back({++nextId_, Ref<Entity>(owner), duration, 0.0, std::move(apply), false});
  return nextId_;
}

void Tweens::stop(TweenId id) {
  for (Running& t : running_) {
    // Marked rather than erased, as a callback may call this while tween is walking the deque.
    if (t.id == id) t.done = true;
  }
}

size_t Tweens::runningCount() const {
  return static_cast<size_t>(std::count_if(running_.begin(), running_.end(),
                                           [this](const Running& t) { return isLive(t); }));
}

void Tweens::tweenValue(Slider& slider, float target, float duration, bool snapping) {
  const float from = slider.value();
  play(slider, duration, [&slider, from, target, snapping](float p) {
    // The end writes the target itself, free of float error and unrounded: a target of 2.5 passes
    // 2 or 3 on the way but is handed over as 2.5.
    const float v = p >= 1.0f ? target : from + (target - from) * p;
    slider.setValue(snapping && p < 1.0f ? std::round(v) : v);
  });
}

void Tweens::tweenText(TextLabel& label, std::string target, float duration, bool richText,
                       ScrambleMode mode, std::string scrambleChars) {
  RevealText newText(target, richText);
  RevealText oldText(label.text, richText);
  play(label, duration,
       TextFrames{&label, &world_.random(), std::move(target), std::move(newText),
                  std::move(oldText), mode, scrambleSet(mode, scrambleChars)});
}

void Tweens::tween(float dt) {
  const size_t count = running_.size();  // tweens started during the pass wait a frame
  for (size_t i = 0; i < count; ++i) {
    Running& t = running_[i];
    if (!isLive(t)) {
      // The erasure below looks only at done, so a lost owner has to be recorded there.
      t.done = true;
    } else if (dt > 0.0f) {  // paused: even scrambled characters hold still
      advance(t, dt);
    }
  }
  std::erase_if(running_, [](const Running& t) { return t.done; });
}

void Tweens::advance(Running& t, float dt) {
  t.elapsed += dt;
  // A duration of zero ends on the first unpaused frame, and p is then 1 without dividing by it.
  const bool end = t.elapsed + kEndTolerance >= t.duration;
  const float p = end ? 1.0f : static_cast<float>(t.elapsed / t.duration);
  t.apply(p);
  if (end) t.done = true;
}

}  // namespace engine
