/*
 * Checks what a hit takes off an enemy, what a death sets off, and how the player loses health.
 * Tests either call Damage directly or raise trigger and collision events, so no real contact
 * between bodies is needed. A fatal hit fires onDeath, whose listener OnDeath pays the points to
 * the controller, affects traffic and voice by enemy type, and schedules the removal. Two further
 * fixtures build on the first one's world and controller, adding shots for enemies and tagged
 * objects for the player.
 */
#include <gtest/gtest.h>

#include "combat/bullet_damage.h"
#include "combat/enemy_wrapper.h"
#include "combat/flying_spawner.h"
#include "combat/player_trigger.h"
#include "combat/projectile_hits.h"
#include "combat/spawn_information.h"
#include "engine/audio/audio_mixer.h"
#include "engine/widgets/fill_image.h"
#include "platform/traffic/traffic_manager.h"
#include "platform/weapons/projectile.h"
#include "shared/audio_handler.h"
#include "tests/combat/combat_world.h"

namespace combat {
namespace {

using engine::SceneObject;

struct DamageTest : testing::Test {
  engine::World world{combatContent()};
  // Must stay below world, because members are initialised in declaration order and addGame
  // creates the controller inside that world.
  gameplay::GameManager& game = addGame(world);

  // An enemy of 100 health whose death runs its own handling, started.
  EnemyWrapper& enemy(AIType type = AIType::Robot, int points = 25) {
    SceneObject& object = world.createObject("Enemy");
    object.setPosition({3, 0, 4});
    auto& health = object.add<EnemyWrapper>();
    health.type = type;
    health.points = points;
    health.bulletDamage = 40;
    health.rocketDamage = 0;
    // Connected in code because this enemy is assembled here and not copied from a template that
    // brings its own wiring.
    health.onDeath.add(&health, &EnemyWrapper::OnDeath);
    // The fields are filled in before this frame, so the component starts with them in place.
    world.step();
    return health;
  }
  SceneObject& explosionTemplate() { return world.assets().getTemplate("Boom"); }
};

TEST_F(DamageTest, ThreeBulletsKillAndTheBarFollows) {
  EnemyWrapper& target = enemy();
  auto& bar = world.createObject("Bar").add<engine::FillImage>();
  target.healthFiller = &bar;
  int deaths = 0;
  target.onDeath.add([&] { ++deaths; });
  // Each row is the health after a hit of 40 and the bar's share of 100. The last hit leaves -20:
  // health keeps the negative value while the bar stops at 0.
  const float expected[][2] = {{60, 0.6f}, {20, 0.2f}, {-20, 0.0f}};
  for (const auto& [health, fill] : expected) {
    // Tested before each hit, so the third pass proves that 20 health left is still alive.
    EXPECT_EQ(deaths, 0);
    target.Damage(target.bulletDamage);
    EXPECT_FLOAT_EQ(target.curentHealth, health);
    EXPECT_FLOAT_EQ(bar.fill(), fill);
  }
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(target.isDead);
  target.Damage(40);  // already dead: nothing changes, no second death
  EXPECT_FLOAT_EQ(target.curentHealth, -20);
  EXPECT_EQ(deaths, 1);
}

TEST_F(DamageTest, HealthExactlyZeroKills) {
  EnemyWrapper& target = enemy();
  target.Damage(100);
  EXPECT_TRUE(target.isDead);
}

TEST_F(DamageTest, ADeathPaysOnceAndRemovesTheEnemyAQuarterSecondLater) {
  EnemyWrapper& target = enemy(AIType::Zombie, 25);
  // A Ref turns false once its object is destroyed, which lets the test ask about the enemy after
  // its removal.
  const engine::Ref<SceneObject> object(target.sceneObject());
  target.Damage(60);
  // The two hits add up to 120, so this one kills and the listener pays 25. The direct call that
  // follows finds done already set, otherwise the total would be 50.
  target.Damage(60);
  target.OnDeath();  // a second listener, or a script: already handled
  EXPECT_EQ(game.currentPoints, 25);
  EXPECT_TRUE(target.done);
  runFor(world, 0.2);
  EXPECT_TRUE(object);
  target.Damage(100);  // hits while it waits change nothing
  EXPECT_EQ(game.currentPoints, 25);
  // The two waits add up to 0.3 s, so together they bracket the removal at 0.25 s.
  runFor(world, 0.1);
  EXPECT_FALSE(object);
}

TEST_F(DamageTest, WithoutAGameplayControllerADeathDoesNothing) {
  EnemyWrapper& target = enemy();
  const engine::Ref<EnemyWrapper> held(target);
  world.destroy(game.sceneObject());
  world.step();
  // Damage still marks the enemy dead, but OnDeath gives up before setting done, so no removal is
  // scheduled. The wait of 1 s is four times the usual delay.
  target.Damage(100);
  EXPECT_TRUE(target.isDead);
  EXPECT_FALSE(target.done);
  runFor(world, 1.0);
  EXPECT_TRUE(held);
}

TEST_F(DamageTest, TheKindOfEnemyDecidesWhatItsDeathDoes) {
  auto& traffic = world.createObject("Traffic").add<platform::TrafficManager>();
  // With both limits at zero the manager has no traffic of its own to add, so the counters move
  // through deaths alone.
  traffic.maxCars = traffic.maxPedestrians = 0;
  auto& audio = world.createObject("Audio").add<shared::AudioHandler>();
  audio.voSource = &world.createObject("Voice").add<engine::AudioSource>();
  audio.enemyVos = {&world.assets().get<engine::AudioClip>("vo")};
  SceneObject& boom = explosionTemplate();

  struct Case {
    AIType type;
    int cars, pedestrians, voices;
    bool explodes;
  };
  // A robot is counted as a pedestrian and a car as a car, each lowering its counter from 0 to -1.
  // Drones and zombies touch neither counter and do not explode, although destroyParticle is set
  // for them too.
  const Case cases[] = {{AIType::Robot, 0, -1, 1, true},
                        {AIType::Car, -1, 0, 0, true},
                        {AIType::Drone, 0, 0, 0, false},
                        {AIType::Zombie, 0, 0, 0, false}};
  for (const Case& c : cases) {
    traffic.liveCars = traffic.livePedestrians = 0;
    // The play count carries over from one case to the next, so each case compares against its own
    // starting value.
    const int voicesBefore = static_cast<int>(world.service<engine::AudioMixer>().countPlays("vo"));
    EnemyWrapper& target = enemy(c.type);
    target.destroyParticle = &boom;
    target.Damage(100);
    EXPECT_EQ(traffic.liveCars, c.cars) << static_cast<int>(c.type);
    EXPECT_EQ(traffic.livePedestrians, c.pedestrians) << static_cast<int>(c.type);
    EXPECT_EQ(static_cast<int>(world.service<engine::AudioMixer>().countPlays("vo")) - voicesBefore,
              c.voices);
    SceneObject* copy = world.findActiveObject("Boom");
    EXPECT_EQ(copy != nullptr, c.explodes) << static_cast<int>(c.type);
    if (copy != nullptr) {
      // The enemy stands at (3, 0, 4), so the explosion appears 5 units above it.
      EXPECT_EQ(copy->position(), glm::vec3(3, 5, 4));
      // A copy left behind would be found again by the next case and taken for its explosion.
      world.destroy(*copy);
    }
  }
}

TEST_F(DamageTest, WithoutTrafficARobotNeitherExplodesNorCountsButStillSpeaks) {
  auto& audio = world.createObject("Audio").add<shared::AudioHandler>();
  audio.voSource = &world.createObject("Voice").add<engine::AudioSource>();
  audio.enemyVos = {&world.assets().get<engine::AudioClip>("vo")};
  EnemyWrapper& target = enemy(AIType::Robot);
  target.destroyParticle = &explosionTemplate();
  target.Damage(100);
  // The template is assigned, so the absence of an explosion comes from the absent traffic
  // manager. The voice line does not depend on it.
  EXPECT_EQ(world.findActiveObject("Boom"), nullptr);
  EXPECT_EQ(static_cast<int>(world.service<engine::AudioMixer>().countPlays("vo")), 1);
}

struct HitRuleTest : DamageTest {
  // Sets the two fields that the hit rule is tested on: how the projectile moves and which side
  // fired it.
  SceneObject& shot(platform::ProjectileMovement movement, bool enemyBullet) {
    SceneObject& object = world.createObject("Shot");
    auto& projectile = object.add<platform::Projectile>();
    projectile.movement = movement;
    projectile.isEnemyBullet = enemyBullet;
    return object;
  }
};

TEST_F(HitRuleTest, TheVictimsFigureForTheKindOfHitIsTakenOff) {
  struct Case {
    platform::ProjectileMovement movement;
    bool enemyBullet;
    float health;
  };
  using enum platform::ProjectileMovement;
  // A bullet takes bulletDamage, 100 - 40 = 60, and a guided missile takes rocketDamage, 100 - 10
  // = 90. An enemy's own bullet leaves the full 100.
  const Case cases[] = {{Bullet, false, 60}, {GuidedMissile, false, 90}, {Bullet, true, 100}};
  for (const Case& c : cases) {
    EnemyWrapper& target = enemy();
    // Replaces the fixture's 0, with which a missile hit would look the same as no hit.
    target.rocketDamage = 10;
    world.raiseTriggerEnter(shot(c.movement, c.enemyBullet), target.sceneObject());
    EXPECT_FLOAT_EQ(target.curentHealth, c.health);
  }
}

TEST_F(HitRuleTest, OnlyTheHealthOnTheVeryObjectHitCounts) {
  EnemyWrapper& target = enemy();
  // The arm is a child of the enemy and has no health of its own. A search that climbed to the
  // parent would take 40 off.
  SceneObject& part = world.createObject("Arm", &target.sceneObject());
  world.raiseCollisionEnter(shot(platform::ProjectileMovement::Bullet, false), part);
  EXPECT_FLOAT_EQ(target.curentHealth, 100);
}

struct PlayerHurtTest : DamageTest {
  // The initialiser calls a member function that uses world, which is ready by then because the
  // base fixture is built first.
  SceneObject& player = tagged("Robot", "Player");
  SceneObject& tagged(const char* name, const char* tag) {
    SceneObject& object = world.createObject(name);
    object.setTag(tag);
    return object;
  }
};

TEST_F(PlayerHurtTest, AnEnemyBulletHurtsOnlyThePlayerAndGoes) {
  SceneObject& bullet = world.createObject("Bullet");
  bullet.add<BulletDamage>().bulletDamage = 12;
  const engine::Ref<SceneObject> alive(bullet);
  world.raiseTriggerEnter(bullet, tagged("Wall", "Buildings"));
  EXPECT_TRUE(alive);
  world.raiseCollisionEnter(bullet, player);
  // 100 - 12 = 88 also shows that the earlier wall hit cost the player nothing.
  EXPECT_FLOAT_EQ(game.hp, 88);
  // No frame has run since the hit, so the bullet is gone as soon as the event has been handled.
  EXPECT_FALSE(alive);
}

TEST_F(PlayerHurtTest, WithoutAControllerTheBulletFliesOn) {
  world.destroy(game.sceneObject());
  SceneObject& bullet = world.createObject("Bullet");
  bullet.add<BulletDamage>().bulletDamage = 12;
  const engine::Ref<SceneObject> held(bullet);
  world.raiseTriggerEnter(bullet, player);
  EXPECT_TRUE(held);
}

TEST_F(PlayerHurtTest, AFailedZoneKillsFromAnyHealth) {
  player.add<PlayerTrigger>();
  world.raiseTriggerEnter(player, tagged("Water", "Ground"));
  EXPECT_FLOAT_EQ(game.hp, 100);
  world.raiseTriggerEnter(player, tagged("Pit", "Failed"));
  // The expected value is the plain difference, with no floor at zero.
  EXPECT_FLOAT_EQ(game.hp, 100 - PlayerTrigger::kDeadlyDamage);
  EXPECT_TRUE(game.gameOver);
}

}  // namespace
}  // namespace combat
