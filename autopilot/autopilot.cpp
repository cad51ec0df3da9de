#include "autopilot/autopilot.h"

#include "engine/core/world.h"

namespace autopilot {

namespace {

// A finger lifts and lands again no faster than this, whatever the reactions.
constexpr double kTapPause = 0.3;
// The same button is tapped again only after the screen had time to answer.
constexpr double kRetapPause = 2.0;

}  // namespace

Autopilot::Autopilot(engine::World& world, Profile profile, uint64_t seed)
    : world_(world),
      profile_(std::move(profile)),
      habits_(seed),
      menus_(profile_, habits_),
      fight_(profile_, habits_),
      hands_(world) {}

void Autopilot::tick() {
  act(decide());
}

Actions Autopilot::decide() {
  Actions out;
  const engine::World& world = world_;
  menus(out);
  if (out.empty()) fight_.decide(world, out);
  return out;
}

// A button is tapped once it has been in sight for the reaction time; the screen's answer
// to a tap is waited for.
void Autopilot::menus(Actions& out) {
  const engine::World& world = world_;
  engine::SceneObject* button = menus_.choose(world);
  const double now = world.clock().realTime();
  if (button != seenButton_.get()) {
    seenButton_ = button;
    seenAt_ = now;
  }
  if (button == nullptr) return;
  out.push_back(Action::release());
  out.push_back(Action::stick(0.0f, 0.0f));
  if (now - seenAt_ < profile_.reactionSeconds || now - tappedAt_ < kTapPause) return;
  if (button == lastTapped_.get() && now - tappedAt_ < kRetapPause) return;
  tappedAt_ = now;
  lastTapped_ = button;
  seenAt_ = now;  // the same button again only after another look
  menus_.tapped(*button);
  out.push_back(Action::tap(*button));
}

}  // namespace autopilot
