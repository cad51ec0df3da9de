#include "autopilot/autopilot.h"

#include "autopilot/sight.h"
#include "engine/core/world.h"

namespace autopilot {

namespace {

// A finger lifts and lands again no faster than this, whatever the reactions.
constexpr double kTapPause = 0.3;
// The same button is tapped again only after the screen had time to answer.
constexpr double kRetapPause = 2.0;
// How often it takes in the whole screen; in between it steers by what it saw.
constexpr double kLookSeconds = 0.15;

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
  const double now = world.clock().realTime();
  if (now < nextLook_) {
    fight_.steer(world, out);
    return out;
  }
  nextLook_ = now + kLookSeconds;
  const Sight sight(world_);
  openWorld_.see(sight, formOf(sight) != Form::None);
  const OpenWorld::Stage stage = openWorld_.stage();
  fight_.roam(stage == OpenWorld::Stage::Playing);
  menus_.leaveForHome(stage == OpenWorld::Stage::Playing || stage == OpenWorld::Stage::Leaving);
  menus(sight, out);
  if (out.empty()) fight_.look(sight, out);
  return out;
}

// A button is tapped once it has been in sight for the reaction time; the screen's answer
// to a tap is waited for.
void Autopilot::menus(const Sight& sight, Actions& out) {
  engine::SceneObject* button = openWorld_.choose(sight);
  if (button == nullptr) button = menus_.choose(sight);
  const double now = sight.world().clock().realTime();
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
  openWorld_.tapped(*button);
  out.push_back(Action::tap(*button));
}

}  // namespace autopilot
