/*
 * Turns what is seen of a fight into stick, hold, tap and release actions. look() gathers the
 * battlefield, lets rethink() choose at the pace of the reactions, then changes form, or uses a
 * power attack if it can and steers. Between looks, steer() works alone from the player, target,
 * fire button and overlay that the last look stored. It hands over to fly() or walk() by form, and
 * both finish with fire(), so the finger is either held or lifted each time.
 */
#include "autopilot/fight.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "autopilot/screen.h"
#include "autopilot/sight.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "platform/forms/steering.h"

namespace autopilot {

namespace {

constexpr float kSight = 150.0f;      // enemies further off are out of view
constexpr float kFlyerHeight = 8.0f;  // enemies higher up fly
constexpr float kCloseIn = 9.0f;      // a walker closes in to this range
constexpr float kPowerReach = 11.0f;  // a power attack is worth it with an enemy this close
constexpr double kPowerPause = 2.5;   // seconds between power attacks: the animation's length
constexpr double kSwitchPause = 3.0;  // seconds between changes of form
constexpr float kGunRange = 60.0f;
constexpr float kMissileRange = 55.0f;
constexpr float kMissileCone = 25.0f;  // degrees off the heading it still fires at
constexpr float kGroundRunHeight = 7.0f;
constexpr float kFaceOnly = 0.01f;      // a stick this light turns the walker without a step
constexpr float kWorthAPickup = 0.8f;   // below this health a pickup near the way is taken
constexpr float kPickupDetour = 25.0f;  // how far it walks for one
constexpr float kRoamReach = 80.0f;     // a roaming walker looks round this far from the middle
constexpr double kRoamSeconds = 15.0;   // and gives up on a place it has not reached by then

// The control overlays a form shows, with the control held to fire; the second build's
// character walks and shoots like the robot.
constexpr std::array<Overlay, 6> kOverlays{{{"RobotCanvas", Form::Robot, "FireButton"},
                                            {"CarCanvas", Form::Car, "FireButton"},
                                            {"DragonCanvas", Form::Dragon, "FireButton"},
                                            {"HeliCanvas", Form::Heli, "FireButton"},
                                            {"DinosaurCanvas", Form::Dinosaur, "FireButton"},
                                            {"CharacterControl", Form::Robot, "FightButton"}}};

float flatDistance(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// The signed turn from one heading to another, in (-180, 180].
float turnBetween(float from, float to) {
  // Turns take the short way round. From 350 to 10, with wrapping into [0, 360), this is 180 -
  // wrap(520) = 180 - 160 = 20, not -340.
  return 180.0f - engine::wrapDegrees(180.0f - (to - from));
}

// The control overlay shown; none out of play.
const Overlay* overlayOf(const Sight& sight) {
  const Overlay* shown = nullptr;
  for (const Overlay& o : kOverlays) {
    // The loop goes on after a match, so if several overlays are shown the last in the table wins.
    if (sight.shown(o.canvas) != nullptr) shown = &o;
  }
  return shown;
}

}  // namespace

bool isFlying(const engine::SceneObject& enemy) {
  // This is height in the world, not above the ground below the enemy.
  return enemy.position().y > kFlyerHeight;
}

Form formOf(const Sight& sight) {
  const Overlay* overlay = overlayOf(sight);
  return overlay == nullptr ? Form::None : overlay->form;
}

Battlefield lookAround(const Sight& sight) {
  Battlefield field;
  field.overlay = overlayOf(sight);
  const auto players = sight.tagged("Player");
  field.player = players.empty() ? nullptr : players.front();
  if (const engine::SceneObject* bar = sight.shown("HealthBar")) {
    field.health = fillOf(shownUnder(*bar, "Fill"));
  }
  // Without a player there is nothing to measure from, so enemies and pickups stay empty; overlay
  // and health are already filled in.
  if (field.player == nullptr) return field;
  const glm::vec3 at = field.player->position();
  for (engine::SceneObject* e : sight.tagged("Enemy")) {
    if (glm::distance(e->position(), at) < kSight) field.enemies.push_back(e);
  }
  field.pickups.assign(sight.pickups().begin(), sight.pickups().end());
  return field;
}

void Fight::look(const Sight& sight, Actions& out) {
  const Battlefield field = lookAround(sight);
  // With no controls shown the player is dropped too, which also stops steer() until a later look
  // finds both.
  player_ = field.overlay == nullptr ? nullptr : field.player;
  overlay_ = field.overlay;
  if (!player_) {
    target_ = {};
    return;
  }
  route_.see(sight);
  fireButton_ = sight.tappable(overlay_->canvas, overlay_->fire);
  const double now = sight.world().clock().time();
  if (now >= nextThought_) rethink(field, now);
  // After tapping a form button the look ends here, because overlay_ and fireButton_ still belong
  // to the form being left.
  if (changeForm(sight, now, out)) return;
  usePower(sight, field, now, out);
  steer(sight.world(), out);
}

void Fight::steer(const engine::World& world, Actions& out) {
  if (!player_ || !player_->activeInHierarchy()) return;
  if (form() == Form::Heli || form() == Form::Dragon) {
    fly(out);
  } else {
    walk(world, world.clock().time(), out);
  }
}

bool Fight::changeForm(const Sight& sight, double now, Actions& out) {
  const bool flying = form() == Form::Heli || form() == Form::Dragon;
  // Acts only when the wanted state differs from the present one. After a switch at 10.0 s the
  // next is possible only past 13.0 s.
  if (now - lastSwitch_ <= kSwitchPause || wantsAir_ == flying) return false;
  engine::SceneObject* button =
      sight.tappable(overlay_->canvas, wantsAir_ ? "HeliButton" : "RobotButton");
  if (button == nullptr) return false;
  // Noted only once a button was found, so a missing button does not start the pause.
  lastSwitch_ = now;
  // Actions run in list order: the held fire button is let go before the form button is tapped.
  out.push_back(Action::release());
  out.push_back(Action::tap(*button));
  return true;
}

void Fight::usePower(const Sight& sight, const Battlefield& field, double now, Actions& out) {
  if (form() != Form::Robot || !target_ || now - seenSince_ < profile_.reactionSeconds ||
      now - lastPower_ <= kPowerPause) {
    return;
  }
  const glm::vec3 at = field.player->position();
  // Any walker in reach will do, not just the target; flyers do not count.
  const bool close = std::ranges::any_of(field.enemies, [&](const engine::SceneObject* e) {
    return !isFlying(*e) && flatDistance(e->position(), at) < kPowerReach;
  });
  // Even numbers punch, odd ones stomp. The number moves on only after a tap, so an attack whose
  // button cannot be tapped is waited for, not skipped.
  engine::SceneObject* button =
      sight.tappable("RobotCanvas", powerNo_ % 2 == 0 ? "PunchButton" : "StompButton");
  if (!close || button == nullptr) return;
  lastPower_ = now;
  ++powerNo_;
  out.push_back(Action::tap(*button));
}

// What a player reconsiders at the pace of its reactions: the target, the pickup, the form.
void Fight::rethink(const Battlefield& field, double now) {
  nextThought_ = now + profile_.reactionSeconds;
  // Maps a draw from [0, 1) to [-1, 1) and scales it: with an error of 10 degrees, a draw of 0.75
  // gives (1.5 - 1) * 10 = 5 degrees. The offset then holds until the next rethink, so the aim
  // does not jitter every frame.
  aimOffset_ = static_cast<float>((habits_.draw() * 2.0 - 1.0) * profile_.aimErrorDegrees);
  const bool low = field.health < profile_.lowHealth;
  pickup_ = field.health < kWorthAPickup ? nearestPickup(field) : nullptr;
  engine::SceneObject* ground = nearest(field, false);
  engine::SceneObject* flyer = nearest(field, true);
  // The walkers' guns do not reach the air: a hurt player goes up and fights from there.
  wantsAir_ = low || (ground == nullptr && flyer != nullptr);
  // A hurt player with no flyer in view still gets the ground target, and one that stays down
  // never gets a flyer.
  engine::SceneObject* chosen = wantsAir_ && flyer ? flyer : ground;
  // The reaction time starts again only for a new target; choosing the same one again keeps
  // seenSince_.
  if (chosen != target_.get()) {
    target_ = chosen;
    seenSince_ = now;
  }
}

engine::SceneObject* Fight::nearestPickup(const Battlefield& field) const {
  engine::SceneObject* best = nullptr;
  // Starting from the limit makes it a cutoff: a pickup 25 or more away is not chosen, and the
  // result may be null.
  float shortest = kPickupDetour;
  for (engine::SceneObject* p : field.pickups) {
    const float d = flatDistance(p->position(), field.player->position());
    if (d < shortest) {
      shortest = d;
      best = p;
    }
  }
  return best;
}

engine::SceneObject* Fight::nearest(const Battlefield& field, bool flyers) const {
  engine::SceneObject* best = nullptr;
  float shortest = kSight;
  for (engine::SceneObject* e : field.enemies) {
    if (isFlying(*e) != flyers) continue;
    const float d = glm::distance(e->position(), field.player->position());
    if (d < shortest) {
      shortest = d;
      best = e;
    }
  }
  return best;
}

void Fight::walk(const engine::World& world, double now, Actions& out) {
  const engine::SceneObject& player = *player_;
  const glm::vec3 at = player.position();
  const engine::SceneObject* target = target_.get();
  if (const std::optional<glm::vec3> to = goal(at, now)) {
    glm::vec3 way = route_.next(world, at, *to, now) - at;
    way.y = 0.0f;
    const float length = glm::length(way);
    // A next point right underfoot gives almost no direction; dividing by that length could
    // produce NaN, so the tiny vector is sent as it is.
    if (length > 1e-3f) way /= length;
    out.push_back(Action::stick(way.x, way.z));
  } else if (target != nullptr) {
    const glm::vec3 way =
        platform::headingDirection(platform::headingOf(target->position() - at) + aimOffset_);
    out.push_back(Action::stick(way.x * kFaceOnly, way.z * kFaceOnly));
  } else {
    out.push_back(Action::stick(0.0f, 0.0f));
  }
  const bool ready = target != nullptr && now - seenSince_ >= profile_.reactionSeconds;
  fire(ready && flatDistance(target->position(), at) < kGunRange &&
           aimed(player, target->position(), 6.0f),
       out);
}

// A pickup comes before the target, and the target before roaming. Nothing is returned for a
// target within kCloseIn, which makes walk() stand and face it.
std::optional<glm::vec3> Fight::goal(glm::vec3 at, double now) {
  if (const engine::SceneObject* pickup = pickup_.get()) return pickup->position();
  if (const engine::SceneObject* target = target_.get()) {
    if (flatDistance(target->position(), at) > kCloseIn) return target->position();
    return std::nullopt;
  }
  if (!roaming_) return std::nullopt;
  // roamUntil_ starts far in the past, so the first call draws a place at once.
  if (now >= roamUntil_ || flatDistance(roamTo_, at) < kCloseIn) {
    const auto across = [&] { return static_cast<float>(habits_.draw() * 2.0 - 1.0) * kRoamReach; };
    // Drawn in its own statement because the order of two calls within one argument list is
    // unspecified, and the same seed must give the same place.
    const float x = across();
    roamTo_ = glm::vec3(x, 0.0f, across());
    roamUntil_ = now + kRoamSeconds;
  }
  return roamTo_;
}

void Fight::fly(Actions& out) {
  const engine::SceneObject& player = *player_;
  const engine::SceneObject* target = target_.get();
  if (target == nullptr) {
    out.push_back(Action::stick(0.0f, 0.0f));
    fire(false, out);
    return;
  }
  const glm::vec3 at = player.position();
  const glm::vec3 to = target->position();
  const float turn =
      turnBetween(platform::headingOf(player.forward()), platform::headingOf(to - at) + aimOffset_);
  const float height = isFlying(*target) ? to.y : kGroundRunHeight;
  // Sideways steers and upwards climbs, both in proportion: a turn of 15 degrees gives 0.5, and 30
  // or more gives full stick. Being 2 too low also gives 0.5, and 4 or more full climb.
  out.push_back(Action::stick(std::clamp(turn / 30.0f, -1.0f, 1.0f),
                              std::clamp((height - at.y) / 4.0f, -1.0f, 1.0f)));
  // turn already includes aimOffset_, so the cone is measured from where it aims, not from the
  // target's true direction.
  fire(std::abs(turn) < kMissileCone && glm::distance(to, at) < kMissileRange, out);
}

void Fight::fire(bool wanted, Actions& out) {
  // Asked for on every steer; Hands ignores a Hold on the control it already holds, so the button
  // stays down.
  if (wanted && fireButton_ && fireButton_->activeInHierarchy()) {
    out.push_back(Action::hold(*fireButton_));
  } else {
    out.push_back(Action::release());
  }
}

bool Fight::aimed(const engine::SceneObject& player, glm::vec3 at, float tolerance) const {
  const float off = turnBetween(platform::headingOf(player.forward()),
                                platform::headingOf(at - player.position()));
  // The margin grows with the aim error, so a walker facing its offset aim can still fire: 6 plus
  // an error of 10 allows anything under 16 degrees.
  return std::abs(off) < tolerance + profile_.aimErrorDegrees;
}

}  // namespace autopilot
