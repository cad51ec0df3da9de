#include "autopilot/fight.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "autopilot/screen.h"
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

struct Overlay {
  const char* canvas;
  Form form;
};
constexpr std::array<Overlay, 5> kOverlays{{{"RobotCanvas", Form::Robot},
                                            {"CarCanvas", Form::Car},
                                            {"DragonCanvas", Form::Dragon},
                                            {"HeliCanvas", Form::Heli},
                                            {"DinosaurCanvas", Form::Dinosaur}}};

float flatDistance(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// The signed turn from one heading to another, in (-180, 180].
float turnBetween(float from, float to) {
  return 180.0f - engine::wrapDegrees(180.0f - (to - from));
}

const char* canvasOf(Form form) {
  for (const Overlay& o : kOverlays) {
    if (o.form == form) return o.canvas;
  }
  return "";
}

}  // namespace

bool isFlying(const engine::SceneObject& enemy) {
  return enemy.position().y > kFlyerHeight;
}

Battlefield lookAround(const engine::World& world) {
  Battlefield field;
  for (const Overlay& o : kOverlays) {
    if (shown(world, o.canvas) != nullptr) field.form = o.form;
  }
  field.player = world.findActiveWithTag("Player");
  if (const engine::SceneObject* bar = shown(world, "HealthBar")) {
    field.health = fillOf(shownUnder(*bar, "Fill"));
  }
  if (field.player == nullptr) return field;
  const glm::vec3 at = field.player->position();
  for (engine::SceneObject* e : world.findAllActiveWithTag("Enemy")) {
    if (glm::distance(e->position(), at) < kSight) field.enemies.push_back(e);
  }
  for (engine::SceneObject* o : world.objectsInOrder()) {
    if (o->activeInHierarchy() && o->name().starts_with("HealthPickup")) field.pickups.push_back(o);
  }
  return field;
}

void Fight::decide(const engine::World& world, Actions& out) {
  const Battlefield field = lookAround(world);
  if (field.player == nullptr || field.form == Form::None) {
    target_ = {};
    return;
  }
  const double now = world.clock().time();
  if (now >= nextThought_) rethink(field, now);
  const bool flying = field.form == Form::Heli || field.form == Form::Dragon;
  if (now - lastSwitch_ > kSwitchPause && wantsAir_ != flying) {
    lastSwitch_ = now;
    out.push_back(Action::release());
    tapIfShown(world, canvasOf(field.form), wantsAir_ ? "HeliButton" : "RobotButton", out);
    return;
  }
  if (flying) {
    fly(world, field, out);
  } else {
    walk(world, field, now, out);
  }
}

// What a player reconsiders at the pace of its reactions: the target, the pickup, the form.
void Fight::rethink(const Battlefield& field, double now) {
  nextThought_ = now + profile_.reactionSeconds;
  aimOffset_ = static_cast<float>((habits_.draw() * 2.0 - 1.0) * profile_.aimErrorDegrees);
  const bool low = field.health < profile_.lowHealth;
  pickup_ = field.health < kWorthAPickup ? nearestPickup(field) : nullptr;
  engine::SceneObject* ground = nearest(field, false);
  engine::SceneObject* flyer = nearest(field, true);
  // The walkers' guns do not reach the air: a hurt player goes up and fights from there.
  wantsAir_ = low || (ground == nullptr && flyer != nullptr);
  engine::SceneObject* chosen = wantsAir_ && flyer ? flyer : ground;
  if (chosen != target_.get()) {
    target_ = chosen;
    seenSince_ = now;
  }
}

engine::SceneObject* Fight::nearestPickup(const Battlefield& field) const {
  engine::SceneObject* best = nullptr;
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

void Fight::walk(const engine::World& world, const Battlefield& field, double now, Actions& out) {
  const engine::SceneObject& player = *field.player;
  const glm::vec3 at = player.position();
  const engine::SceneObject* target = target_.get();
  const engine::SceneObject* pickup = pickup_.get();
  const glm::vec3* goal = nullptr;
  glm::vec3 place{};
  if (pickup != nullptr) {
    place = pickup->position();
    goal = &place;
  } else if (target != nullptr && flatDistance(target->position(), at) > kCloseIn) {
    place = target->position();
    goal = &place;
  }
  if (goal != nullptr) {
    const glm::vec3 next = route_.next(world, at, *goal, now);
    glm::vec3 way = next - at;
    way.y = 0.0f;
    const float length = glm::length(way);
    if (length > 1e-3f) way /= length;
    out.push_back(Action::stick(way.x, way.z));
  } else if (target != nullptr) {
    glm::vec3 way =
        platform::headingDirection(platform::headingOf(target->position() - at) + aimOffset_);
    out.push_back(Action::stick(way.x * kFaceOnly, way.z * kFaceOnly));
  } else {
    out.push_back(Action::stick(0.0f, 0.0f));
  }
  const bool ready = target != nullptr && now - seenSince_ >= profile_.reactionSeconds;
  fire(world, "RobotCanvas",
       ready && flatDistance(target->position(), at) < kGunRange &&
           aimed(player, target->position(), 6.0f),
       out);
  const bool close = std::ranges::any_of(field.enemies, [&](const engine::SceneObject* e) {
    return !isFlying(*e) && flatDistance(e->position(), at) < kPowerReach;
  });
  if (ready && close && now - lastPower_ > kPowerPause) {
    lastPower_ = now;
    tapIfShown(world, "RobotCanvas", powerNo_++ % 2 == 0 ? "PunchButton" : "StompButton", out);
  }
}

void Fight::fly(const engine::World& world, const Battlefield& field, Actions& out) {
  const engine::SceneObject& player = *field.player;
  const engine::SceneObject* target = target_.get();
  const char* canvas = canvasOf(field.form);
  if (target == nullptr) {
    out.push_back(Action::stick(0.0f, 0.0f));
    fire(world, canvas, false, out);
    return;
  }
  const glm::vec3 at = player.position();
  const glm::vec3 to = target->position();
  const float turn =
      turnBetween(platform::headingOf(player.forward()), platform::headingOf(to - at) + aimOffset_);
  const float height = isFlying(*target) ? to.y : kGroundRunHeight;
  out.push_back(Action::stick(std::clamp(turn / 30.0f, -1.0f, 1.0f),
                              std::clamp((height - at.y) / 4.0f, -1.0f, 1.0f)));
  fire(world, canvas, std::abs(turn) < kMissileCone && glm::distance(to, at) < kMissileRange, out);
}

void Fight::fire(const engine::World& world, const char* canvas, bool wanted, Actions& out) {
  engine::SceneObject* button = tappable(world, canvas, "FireButton");
  if (wanted && button != nullptr) {
    out.push_back(Action::hold(*button));
  } else {
    out.push_back(Action::release());
  }
}

void Fight::tapIfShown(const engine::World& world, const char* canvas, const char* button,
                       Actions& out) {
  if (engine::SceneObject* b = tappable(world, canvas, button)) out.push_back(Action::tap(*b));
}

bool Fight::aimed(const engine::SceneObject& player, glm::vec3 at, float tolerance) const {
  const float off = turnBetween(platform::headingOf(player.forward()),
                                platform::headingOf(at - player.position()));
  return std::abs(off) < tolerance + profile_.aimErrorDegrees;
}

}  // namespace autopilot
