/*
 * Exercises the launcher, its pooled projectiles and the guidance maths by stepping a world at 60
 * frames a second. The fixture builds a gun whose launcher copies an inactive bullet template;
 * tests set fields on the template or launcher, then fire, step, and raise contacts by hand
 * instead of flying shots into things. `fireOne` recognises a new shot by its place at the muzzle,
 * so earlier shots still in flight have to be stepped away from there first. What the test
 * components notice goes into a `Seen` record kept per world, so tests do not share it.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/assets.h"
#include "platform/weapons/guidance.h"
#include "platform/weapons/projectile.h"
#include "platform/weapons/weapon_launcher.h"
#include "tests/platform/platform_world.h"

namespace platform {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::World;
using testing::ElementsAre;

constexpr float kNear = 1e-3f;
constexpr glm::vec3 kForward{0, 0, 1};

// What the test components saw, per world.
struct Seen {
  std::vector<std::string> journal;
  // References rather than pointers: they turn false once an effect is destroyed, which the
  // two-second test reads.
  std::vector<Ref<SceneObject>> effects;
};

// On an impact effect template: notes each copy as it wakes.
class EffectMarker : public engine::Component {
  MECHSHIFT_TYPE(EffectMarker) { r.field("label", &EffectMarker::label); }

 public:
  std::string label = "effect";

 protected:
  void wake() override {
    world().statics<Seen>().journal.push_back(label);
    world().statics<Seen>().effects.emplace_back(sceneObject());
  }
};

// Pulls a launcher's trigger from inside the per-frame updates.
class Trigger : public engine::Component {
  MECHSHIFT_TYPE(Trigger) {
    r.field("launcher", &Trigger::launcher).field("armed", &Trigger::armed);
  }

 public:
  Ref<WeaponLauncher> launcher;
  bool armed = false;

 protected:
  // A launcher called from here fires while the frame's updates are under way, unlike the tests'
  // own calls between steps. Disarming afterwards gives one attempt per arming, whether or not the
  // shot was accepted.
  void update() override {
    if (armed && launcher) launcher->Shoot();
    armed = false;
  }
};

// A gun at the origin with a muzzle child, firing copies of an inactive "Bullet" object.
struct WeaponTest : testing::Test {
  World world;
  // `inactiveTemplate` runs here during member initialisation. It touches only `world`, which is
  // declared first and so exists by then.
  SceneObject& bullet = inactiveTemplate("Bullet");
  Projectile& bulletProjectile = bullet.add<Projectile>();
  SceneObject& gun = world.createObject("Gun");
  SceneObject& muzzle = world.createObject("Muzzle", &gun);
  WeaponLauncher& launcher = gun.add<WeaponLauncher>();
  SceneObject& wall = world.createObject("Wall");

  WeaponTest() {
    launcher.projectileTemplate = &bullet;
    launcher.muzzle = &muzzle;
  }

  SceneObject& inactiveTemplate(std::string name) {
    SceneObject& o = world.createObject(std::move(name));
    o.setActive(false);
    return o;
  }
  void steps(int frames) {
    for (int i = 0; i < frames; ++i) world.step();
  }
  // The template has no launcher set, so this filter drops it and keeps the launcher's copies,
  // idle ones included.
  std::vector<Projectile*> copies() const {
    std::vector<Projectile*> out = world.findAll<Projectile>();
    std::erase_if(out, [](Projectile* p) { return !p->launcher; });
    return out;
  }
  std::vector<Projectile*> inFlight() const {
    std::vector<Projectile*> out = copies();
    std::erase_if(out, [](Projectile* p) { return !p->sceneObject().activeSelf(); });
    return out;
  }
  // The one copy that has just left the muzzle.
  Projectile* atMuzzle() const {
    for (Projectile* p : inFlight()) {
      if (glm::length(p->sceneObject().position() - muzzle.position()) < kNear) return p;
    }
    return nullptr;
  }
  // Fires and returns the shot; throws (failing the test) when nothing left the muzzle.
  Projectile& fireOne() {
    EXPECT_TRUE(launcher.Shoot());
    Projectile* shot = atMuzzle();
    if (shot == nullptr) throw std::runtime_error("no projectile left the muzzle");
    return *shot;
  }
  Seen& seen() { return world.statics<Seen>(); }
};

// --- fire rate, magazine and reload

struct FireRateCase {
  float interval;
  int shots;
};

struct WeaponFireRate : WeaponTest, testing::WithParamInterface<FireRateCase> {};

// Frames end at k/60 s; the first shot goes at frame 1, each next one interval * 60 frames
// later: 0.2 s fires at frames 1, 13, 25, 37 and 49, and the sixth (frame 61) is past the second.
TEST_P(WeaponFireRate, ShootingEveryFrameForASecondFiresOncePerInterval) {
  launcher.fireInterval = GetParam().interval;
  launcher.magazineSize = launcher.ammo = 100;
  int accepted = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    world.step();
    accepted += launcher.Shoot() ? 1 : 0;
  }
  EXPECT_EQ(accepted, GetParam().shots);
  EXPECT_EQ(launcher.shotsFired, GetParam().shots);
  EXPECT_EQ(launcher.ammo, 100 - GetParam().shots);
}

// 0.25 s is 15 frames, so shots go at frames 1, 16, 31 and 46; 0.5 s gives 1 and 31. An interval
// of 0 accepts all 60 calls.
INSTANTIATE_TEST_SUITE_P(Intervals, WeaponFireRate,
                         testing::Values(FireRateCase{0.2f, 5}, FireRateCase{0.25f, 4},
                                         FireRateCase{0.5f, 2}, FireRateCase{0.0f, 60}));

// The last round itself starts the reload, with no further call needed. Refused calls during the
// reload neither restart nor lengthen it: it still ends on frame 90.
TEST_F(WeaponTest, EmptyMagazineReloadsForReloadTimeThenFiresAgain) {
  launcher.magazineSize = launcher.ammo = 3;
  launcher.fireInterval = 0;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(launcher.Shoot());
  EXPECT_TRUE(launcher.reloading);
  EXPECT_EQ(launcher.ammo, 0);
  // 1.5 s is 90 frames: refused through frame 89.
  for (int frame = 1; frame < 90; ++frame) {
    world.step();
    EXPECT_FALSE(launcher.Shoot()) << "frame " << frame;
  }
  world.step();
  EXPECT_FALSE(launcher.reloading);
  EXPECT_EQ(launcher.ammo, 3);
  EXPECT_EQ(launcher.reloads, 1);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(launcher.Shoot());
  EXPECT_FALSE(launcher.Shoot());
  EXPECT_EQ(launcher.shotsFired, 6);
  EXPECT_TRUE(launcher.reloading);
}

// Ammo set to 0 from outside had no last shot to start the reload, so the refused call starts it.
// 90 frames later the magazine holds `magazineSize` rounds, here 5.
TEST_F(WeaponTest, ShootingWithNoAmmoStartsAReload) {
  launcher.ammo = 0;
  launcher.magazineSize = 5;
  EXPECT_FALSE(launcher.Shoot());
  EXPECT_TRUE(launcher.reloading);
  EXPECT_TRUE(copies().empty());
  steps(90);
  EXPECT_EQ(launcher.ammo, 5);
  EXPECT_TRUE(launcher.Shoot());
}

// 60 of the 90 frames have run when the gun goes inactive. Resuming would take 30 more, and
// counting inactive time none; still reloading 89 frames after reactivation shows that the wait
// begins again from zero.
TEST_F(WeaponTest, ReloadInterruptedByDeactivationStartsAgainInFull) {
  launcher.ammo = 1;
  launcher.magazineSize = 2;
  EXPECT_TRUE(launcher.Shoot());
  steps(60);
  gun.setActive(false);
  steps(100);
  EXPECT_TRUE(launcher.reloading);
  EXPECT_EQ(launcher.ammo, 0);
  gun.setActive(true);
  steps(89);
  EXPECT_TRUE(launcher.reloading);
  steps(1);
  EXPECT_FALSE(launcher.reloading);
  EXPECT_EQ(launcher.ammo, 2);
}

TEST_F(WeaponTest, InactiveOrDisabledLauncherDoesNotFire) {
  launcher.setEnabled(false);
  EXPECT_FALSE(launcher.Shoot());
  launcher.setEnabled(true);
  gun.setActive(false);
  EXPECT_FALSE(launcher.Shoot());
  EXPECT_EQ(launcher.shotsFired, 0);
  EXPECT_EQ(launcher.ammo, 30);
}

// A refusal spends no ammo, and two refused calls leave a single message, so holding the trigger
// does not fill the log.
TEST_F(WeaponTest, TemplateWithoutProjectileIsRefusedAndReportedOnce) {
  SceneObject& plain = inactiveTemplate("Plain");
  launcher.projectileTemplate = &plain;
  EXPECT_FALSE(launcher.Shoot());
  EXPECT_FALSE(launcher.Shoot());
  EXPECT_EQ(
      world.log().count("WeaponLauncher on /Gun: projectileTemplate /Plain has no Projectile"), 1u);
  EXPECT_EQ(launcher.ammo, 30);
  EXPECT_TRUE(copies().empty());
}

// --- the pool

TEST_F(WeaponTest, PoolNeverGrowsPastPoolSizeAndRefiresTheOldestInFlight) {
  launcher.poolSize = 3;
  launcher.fireInterval = 0;
  // 100 s is long enough that no copy ends its flight by itself, so a full pool has to take one
  // back from the air.
  bulletProjectile.lifetime = 100;
  std::vector<Projectile*> fired;
  for (int shot = 0; shot < 7; ++shot) {
    fired.push_back(&fireOne());
    EXPECT_LE(copies().size(), 3u);
    world.step();
  }
  // The fourth shot took the first copy back from the air, the fifth the second, ...
  EXPECT_THAT(fired,
              ElementsAre(fired[0], fired[1], fired[2], fired[0], fired[1], fired[2], fired[0]));
  // The pattern above would also hold if one copy were fired seven times; these three checks rule
  // that out.
  EXPECT_NE(fired[0], fired[1]);
  EXPECT_NE(fired[1], fired[2]);
  EXPECT_NE(fired[0], fired[2]);
  EXPECT_EQ(copies().size(), 3u);
}

// The pool has room for four more, yet the landed copy is taken before a new one is made. The
// twelve frames, 0.2 s, let the default fire interval pass.
TEST_F(WeaponTest, ReturnedProjectileWaitsInactiveAtTheRootAndIsReusedFirst) {
  launcher.poolSize = 5;
  Projectile& first = fireOne();
  EXPECT_EQ(first.sceneObject().parent(), nullptr);
  EXPECT_EQ(first.launcher.get(), &launcher);
  world.raiseCollisionEnter(first.sceneObject(), wall);
  EXPECT_FALSE(first.sceneObject().activeSelf());
  steps(12);
  EXPECT_EQ(&fireOne(), &first);
  EXPECT_TRUE(first.sceneObject().activeSelf());
  EXPECT_EQ(copies().size(), 1u);
}

// The first copy lands only after the second is fired: landing earlier, it would be reused, and
// both references would name one projectile. Once the launcher is gone there is no pool to return
// to, so the flying copy is destroyed at its hit.
TEST_F(WeaponTest, DestroyedLauncherTakesItsIdleCopiesAndTheFlyingOnesGoWhenTheyLand) {
  launcher.fireInterval = 0;
  Ref<Projectile> idle(fireOne());
  world.step();
  Ref<Projectile> flying(fireOne());
  world.raiseCollisionEnter(idle->sceneObject(), wall);
  world.destroy(gun);
  EXPECT_FALSE(idle);
  ASSERT_TRUE(flying);
  world.raiseCollisionEnter(flying->sceneObject(), wall);
  EXPECT_FALSE(flying);
}

// --- flight

TEST_F(WeaponTest, BulletFliesStraightAlongTheMuzzleForwardAtItsSpeed) {
  // Offsets and turns on both the gun and its child make the result depend on the muzzle's world
  // pose, not its local one.
  gun.setPosition({10, 0, 0});
  gun.setRotation(engine::quatFromEuler({0, 90, 0}));
  muzzle.setLocalPosition({1, 2, 3});
  muzzle.setLocalRotation(engine::quatFromEuler({-30, 20, 0}));
  bulletProjectile.speed = 40;
  const glm::vec3 start = muzzle.position();
  const glm::vec3 forward = muzzle.forward();
  Projectile& shot = fireOne();
  steps(30);
  EXPECT_NEAR(glm::length(shot.sceneObject().position() - (start + forward * 20.0f)), 0, kNear);
  EXPECT_NEAR(glm::length(shot.sceneObject().forward() - forward), 0, kNear);
}

// A shot fired inside the updates must not move in that same frame, be it a new copy or a pooled
// one. After the firing step it stands at the origin, and 12 steps later it has made 12 frames of
// travel, not 13.
TEST_F(WeaponTest, ShotFiredDuringTheUpdatesLeavesNextFrameWhetherFreshOrReused) {
  auto& trigger = gun.add<Trigger>();
  trigger.launcher = &launcher;
  const float perFrame = bulletProjectile.speed / 60.0f;
  for (const char* round : {"fresh copy", "reused copy"}) {
    SCOPED_TRACE(round);
    trigger.armed = true;
    world.step();
    ASSERT_EQ(inFlight().size(), 1u);
    Projectile& shot = *inFlight().front();
    EXPECT_NEAR(glm::length(shot.sceneObject().position()), 0, kNear);
    steps(12);
    EXPECT_NEAR(shot.sceneObject().position().z, 12 * perFrame, kNear);
    // Landing the shot here lets the second round reuse it; the single copy counted at the end
    // confirms that no other was made.
    world.raiseCollisionEnter(shot.sceneObject(), wall);
  }
  EXPECT_EQ(copies().size(), 1u);
}

// 0.5 s is 30 frames: still flying after 29, back in the pool after the 30th. The last frame's
// movement is still made, so the shot ends at the full half second's distance.
TEST_F(WeaponTest, LifetimeReturnsTheProjectileToThePool) {
  bulletProjectile.lifetime = 0.5f;
  Projectile& shot = fireOne();
  steps(29);
  EXPECT_TRUE(shot.sceneObject().activeSelf());
  steps(1);
  EXPECT_FALSE(shot.sceneObject().activeSelf());
  EXPECT_NEAR(shot.sceneObject().position().z, 0.5f * shot.speed, kNear);
  EXPECT_EQ(&fireOne(), &shot);
}

struct SeekCase {
  const char* name;
  ProjectileMovement movement;
  glm::vec3 offset;  // of the object from the muzzle, which looks along +Z
  const char* tag;
  bool chased;
};

// By name: printed byte by byte, the struct's padding would be read uninitialised.
void PrintTo(const SeekCase& c, std::ostream* out) {
  *out << c.name;
}

struct ProjectileSeeking : WeaponTest, testing::WithParamInterface<SeekCase> {};

// 120 frames give the missile two seconds to turn and close in. No contact is raised, so it may
// fly past the enemy; that is why the smallest distance counts and not the last one.
TEST_P(ProjectileSeeking, MissileChasesOnlyATaggedObjectAheadWithinRange) {
  const SeekCase& c = GetParam();
  SceneObject& enemy = world.createObject("Enemy");
  enemy.setTag(c.tag);
  enemy.setPosition(c.offset);
  bulletProjectile.movement = c.movement;
  Projectile& shot = fireOne();
  float closest = std::numeric_limits<float>::infinity();
  for (int frame = 0; frame < 120; ++frame) {
    world.step();
    closest = std::min(closest, glm::distance(shot.sceneObject().position(), enemy.position()));
  }
  EXPECT_EQ(shot.target.get(), c.chased ? &enemy : nullptr);
  if (c.chased) {
    EXPECT_LT(closest, 1.0f);
  } else {
    // Straight on along +Z.
    EXPECT_NEAR(glm::length(glm::vec2(shot.sceneObject().position())), 0, kNear);
  }
}

// Measured from +Z, Ahead lies at about 16 degrees, NearTheConesEdge at 57 and TooWide at 81.
// TooFar is only 6 degrees off but 201 units away, so its range rules it out. OtherTag repeats
// Ahead's position, which leaves the tag as the only difference. The names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Targets, ProjectileSeeking,
    testing::Values(
        SeekCase{"Ahead", ProjectileMovement::GuidedMissile, {8, 3, 30}, "Enemy", true},
        SeekCase{"NearTheConesEdge", ProjectileMovement::GuidedMissile, {40, 0, 26}, "Enemy", true},
        SeekCase{"Behind", ProjectileMovement::GuidedMissile, {0, 0, -20}, "Enemy", false},
        SeekCase{"TooWide", ProjectileMovement::GuidedMissile, {30, 0, 5}, "Enemy", false},
        SeekCase{"TooFar", ProjectileMovement::GuidedMissile, {20, 0, 200}, "Enemy", false},
        SeekCase{"OtherTag", ProjectileMovement::GuidedMissile, {8, 3, 30}, "Untagged", false},
        SeekCase{"BulletsNeverSeek", ProjectileMovement::Bullet, {8, 3, 30}, "Enemy", false}),
    [](const auto& info) { return std::string(info.param.name); });

// `third` is created first but lies 50 units off against about 20.6 for `first`, so distance
// decides, not creation order. A deactivated target is given up just like a destroyed one.
TEST_F(WeaponTest, MissileKeepsItsTargetUntilItIsGoneThenPicksTheNearestAhead) {
  bulletProjectile.movement = ProjectileMovement::GuidedMissile;
  bulletProjectile.turnRate = 0;  // so that what lies ahead stays ahead
  auto enemyAt = [&](glm::vec3 p) -> SceneObject& {
    SceneObject& e = world.createObject("Enemy");
    e.setTag("Enemy");
    e.setPosition(p);
    return e;
  };
  SceneObject& third = enemyAt({0, 0, 50});
  SceneObject& first = enemyAt({5, 0, 20});
  Projectile& shot = fireOne();
  world.step();
  EXPECT_EQ(shot.target.get(), &first);
  SceneObject& second = enemyAt({0, 1, 5});
  world.step();
  EXPECT_EQ(shot.target.get(), &first);  // no switching to a nearer one while the target lives
  first.setActive(false);
  world.step();
  EXPECT_EQ(shot.target.get(), &second);
  world.destroy(second);
  world.step();
  EXPECT_EQ(shot.target.get(), &third);
}

TEST(ProjectileGuidance, SeekConeHoldsWhatIsWithinRangeAndAngle) {
  // Both limits are 60: units of range, and degrees from the axis to one side, so 59 degrees off
  // is inside and 61 outside. A point at the origin has no direction from the cone and gives no
  // distance.
  const SeekCone cone{{0, 0, 0}, {0, 0, 1}, 60, 60};
  const float inside = glm::radians(59.0f), outside = glm::radians(61.0f);
  struct Case {
    const char* name;
    glm::vec3 point;
    std::optional<float> distance;
  };
  const Case cases[] = {
      {"ahead", {0, 0, 10}, 10.0f},
      {"just inside the angle", {20 * std::sin(inside), 0, 20 * std::cos(inside)}, 20.0f},
      {"just outside the angle", {0, 20 * std::sin(outside), 20 * std::cos(outside)}, {}},
      {"beyond range", {0, 0, 60.5f}, {}},
      {"at the origin", {0, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto distance = distanceInCone(cone, c.point);
    ASSERT_EQ(distance.has_value(), c.distance.has_value());
    if (distance) {
      EXPECT_NEAR(*distance, *c.distance, kNear);
    }
  }
}

// (1, 1, 1) lies acos(1/sqrt(3)), about 54.74 degrees, from +Z, so a step of 90 stops there.
// Straight behind, no way round is shorter than another, and the turn goes about up. A zero
// direction or a negative step leaves the rotation as it was.
TEST(ProjectileGuidance, TurnsByAtMostTheStepAndNeverPastTheWantedDirection) {
  struct Case {
    const char* name;
    glm::vec3 direction;
    float maxDegrees, turned;  // degrees between +Z and the new forward
  };
  const Case cases[] = {
      {"a step toward the side", {1, 0, 0}, 10, 10},
      {"a step wider than the gap", {1, 1, 1}, 90, 54.7356f},
      {"straight behind, about up", {0, 0, -1}, 30, 30},
      {"no direction", {0, 0, 0}, 30, 0},
      {"a negative step", {1, 0, 0}, -5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec3 forward = turnToward({1, 0, 0, 0}, c.direction, c.maxDegrees) * kForward;
    // Rounding can carry z slightly past 1, where acos would give NaN.
    EXPECT_NEAR(glm::degrees(std::acos(std::clamp(forward.z, -1.0f, 1.0f))), c.turned, kNear);
    if (glm::length(c.direction) > 0 && c.turned > 0) {
      // Toward the wanted direction: in the plane of +Z and it (or level, from straight behind).
      const glm::vec3 side = glm::cross(kForward, c.direction);
      // From straight behind the cross product is zero and cannot be normalised, so the up axis
      // serves as the plane's normal.
      const glm::vec3 plane = glm::length(side) > 0 ? side : glm::vec3(0, 1, 0);
      EXPECT_NEAR(glm::dot(forward, glm::normalize(plane)), 0, kNear);
      // A turn the wrong way would also stay in the plane; the larger dot product rules that out.
      EXPECT_GT(glm::dot(forward, c.direction), glm::dot(kForward, c.direction));
    }
  }
}

// --- hits

TEST_F(WeaponTest, HitRuleRunsBeforeImpactAndSeesWhoFiredWhat) {
  SceneObject& spark = inactiveTemplate("Spark");
  spark.add<EffectMarker>();
  bulletProjectile.impactEffect = &spark;
  bulletProjectile.isEnemyBullet = true;
  // Noting whether the projectile is still active shows that the rule runs before the launcher
  // takes the copy back.
  setProjectileHitRule(world, [this](Projectile& p, SceneObject& other) {
    seen().journal.push_back("rule " + other.name() + (p.isEnemyBullet ? " enemy" : " player") +
                             (p.sceneObject().activeSelf() ? " flying" : " landed"));
  });
  launcher.fireInterval = 0;
  Projectile& shot = fireOne();
  // Three frames of flight part the place of the hit from the muzzle, so the effect's position
  // below tells the two apart.
  steps(3);
  const glm::vec3 hitAt = shot.sceneObject().position();
  world.raiseCollisionEnter(shot.sceneObject(), wall);
  EXPECT_FALSE(shot.sceneObject().activeSelf());
  // The landed copy is fired again, so `shot` still names it. The wall comes first this time: the
  // projectile has to react on either side of a contact.
  world.raiseTriggerEnter(wall, fireOne().sceneObject());
  EXPECT_FALSE(shot.sceneObject().activeSelf());
  EXPECT_THAT(seen().journal,
              ElementsAre("rule Wall enemy flying", "effect", "rule Wall enemy flying", "effect"));
  ASSERT_EQ(seen().effects.size(), 2u);
  EXPECT_EQ(seen().effects[0]->position(), hitAt);
  EXPECT_TRUE(seen().effects[0]->activeInHierarchy());
}

// Two seconds are 120 frames, so the reference still holds after 119 and turns false with one
// more.
TEST_F(WeaponTest, ImpactEffectIsDestroyedTwoSecondsLater) {
  SceneObject& spark = inactiveTemplate("Spark");
  spark.add<EffectMarker>();
  bulletProjectile.impactEffect = &spark;
  world.raiseCollisionEnter(fireOne().sceneObject(), wall);
  ASSERT_EQ(seen().effects.size(), 1u);
  steps(119);
  EXPECT_TRUE(seen().effects[0]);
  steps(1);
  EXPECT_FALSE(seen().effects[0]);
}

// A shot starts at the gun, so touching the gun or its muzzle child must not end it: neither
// contact reaches the rule or sends the copy back. The wall's entry shows that the rule was
// listening all along.
TEST_F(WeaponTest, ContactsWithTheLaunchersOwnTreeAreIgnored) {
  setProjectileHitRule(
      world, [this](Projectile&, SceneObject& other) { seen().journal.push_back(other.name()); });
  Projectile& shot = fireOne();
  world.raiseCollisionEnter(shot.sceneObject(), gun);
  world.raiseTriggerEnter(muzzle, shot.sceneObject());
  EXPECT_TRUE(shot.sceneObject().activeSelf());
  world.raiseCollisionEnter(shot.sceneObject(), wall);
  EXPECT_THAT(seen().journal, ElementsAre("Wall"));
}

// A rule can take the projectile away by switching it off or by destroying it. Either counts as
// handled, so no impact effect is made, and the launcher goes on firing after losing a copy this
// way.
TEST_F(WeaponTest, RuleThatRemovesTheProjectileHasHandledTheHit) {
  SceneObject& spark = inactiveTemplate("Spark");
  spark.add<EffectMarker>();
  bulletProjectile.impactEffect = &spark;
  launcher.fireInterval = 0;
  setProjectileHitRule(world,
                       [](Projectile& p, SceneObject&) { p.sceneObject().setActive(false); });
  world.raiseCollisionEnter(fireOne().sceneObject(), wall);
  Ref<Projectile> destroyed(fireOne());
  setProjectileHitRule(world,
                       [](Projectile& p, SceneObject&) { p.world().destroy(p.sceneObject()); });
  world.raiseCollisionEnter(destroyed->sceneObject(), wall);
  EXPECT_FALSE(destroyed);
  EXPECT_TRUE(seen().effects.empty());
  // Without a rule the launcher's impact processing runs alone.
  setProjectileHitRule(world, nullptr);
  world.raiseCollisionEnter(fireOne().sceneObject(), wall);
  EXPECT_EQ(seen().effects.size(), 1u);
}

// With no launcher set there is no pool to wait in, so the hit destroys the object instead of
// making it inactive.
TEST_F(WeaponTest, ProjectileWithoutLauncherIsDestroyedByItsHit) {
  SceneObject& stray = world.createObject("Stray");
  Ref<Projectile> projectile(stray.add<Projectile>());
  world.step();
  world.raiseCollisionEnter(stray, wall);
  EXPECT_FALSE(projectile);
}

TEST_F(WeaponTest, ExplosionPushesTheBodiesWithinItsRadiusAwayFromTheHit) {
  world.addService<engine::PhysicsWorld>(world);
  auto crate = [&](glm::vec3 at) -> engine::RigidBody& {
    SceneObject& o = world.createObject("Crate");
    o.setPosition(at);
    o.add<engine::SphereCollider>();
    auto& body = o.add<engine::RigidBody>();
    // Without gravity the velocity comes from the blast alone, so y and z can be held against
    // zero.
    body.useGravity = false;
    return body;
  };
  engine::RigidBody& near = crate({2, 0, 0});
  engine::RigidBody& far = crate({0, 0, 8});
  bulletProjectile.explosionRadius = 5;
  bulletProjectile.explosionForce = 500;
  world.step();  // the crates enter the physics world
  // The hit comes with no step after firing, so the blast is centred on the muzzle at the origin.
  // One crate is 2 units away, within the radius of 5; the other, at 8, is outside.
  world.raiseCollisionEnter(fireOne().sceneObject(), wall);
  world.step();
  EXPECT_GT(near.velocity().x, 1.0f);
  EXPECT_NEAR(glm::length(glm::vec2(near.velocity().y, near.velocity().z)), 0, kNear);
  EXPECT_EQ(far.velocity(), glm::vec3(0));
}

// --- content

TEST(WeaponTemplates, LauncherAndProjectileLoadFromTemplateFilesByTheirRegisteredNames) {
  World world(platformContent());
  SceneObject& gun =
      world.instantiate(world.assets().getTemplate("WeaponsGun"), {0, 0, 0}, {1, 0, 0, 0});
  ASSERT_TRUE(world.log().takeEngineErrors().empty());
  WeaponLauncher& launcher = *gun.find<WeaponLauncher>();
  EXPECT_FLOAT_EQ(launcher.fireInterval, 0.5f);
  EXPECT_EQ(launcher.magazineSize, 4);
  EXPECT_EQ(launcher.poolSize, 2);
  EXPECT_FALSE(launcher.onScreenDisplay);
  // The reference has to lead to this instance's own child, not to the template's.
  EXPECT_EQ(launcher.muzzle.get(), gun.child(0));
  ASSERT_TRUE(launcher.Shoot());
  const std::vector<Projectile*> shots = world.findAll<Projectile>(true);
  ASSERT_EQ(shots.size(), 1u);
  const Projectile& missile = *shots.front();
  EXPECT_TRUE(missile.isEnemyBullet);
  EXPECT_EQ(missile.movement, ProjectileMovement::GuidedMissile);
  EXPECT_EQ(missile.seekTag, "Player");
  EXPECT_FLOAT_EQ(missile.seekAngle, 45.0f);
  EXPECT_FLOAT_EQ(missile.explosionForce, 200.0f);
  EXPECT_EQ(missile.launcher.get(), &launcher);
  // The gun stands unrotated at the origin, so the offset and the turn toward +X come from the
  // muzzle.
  EXPECT_NEAR(glm::distance(missile.sceneObject().position(), glm::vec3(0, 1, 2)), 0, kNear);
  EXPECT_NEAR(missile.sceneObject().forward().x, 1.0f, kNear);
}

// A copy that game code places (an enemy's shot) flies its lifetime from when it appears.
TEST_F(WeaponTest, APlacedCopyCountsItsLifetimeFromItsEnable) {
  SceneObject& original = world.createObject("Original");
  original.setActive(false);
  original.add<Projectile>().lifetime = 1.0f;
  steps(300);  // five seconds into the world
  SceneObject& copy = world.instantiate(original, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  copy.setActive(true);
  const Ref<SceneObject> placed(copy);
  // The lifetime of 1 s is 60 frames: there after 50, gone after 70. Counted from the world's
  // start, it would have run out long before the copy appeared. Having no launcher, the copy is
  // destroyed, not pooled.
  steps(50);
  EXPECT_TRUE(placed);
  steps(20);
  EXPECT_FALSE(placed);
}

}  // namespace
}  // namespace platform
