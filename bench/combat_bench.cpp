// A gameplay frame under fire: ground enemies chasing the player over a town's navigation
// mesh and shooting at it, twenty dragons flying their paths, the player firing back, with
// physics, animation, projectiles and the combat rules all running, as in play.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "bench/thread_clock.h"
#include "combat/enemy_wrapper.h"
#include "combat/generic_ai.h"
#include "combat/weapon_shooter.h"
#include "engine/core/modules.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_bounds.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/assets.h"
#include "gameplay/game_manager.h"
#include "platform/waypoints/waypoint.h"
#include "platform/waypoints/waypoint_mover.h"
#include "platform/waypoints/waypoint_path.h"
#include "platform/weapons/projectile.h"
#include "platform/weapons/weapon_launcher.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::SceneObject;

// The dragons are added on top of the enemy count passed to the benchmark, so each run carries the
// same twenty.
constexpr int kFlyers = 20;
constexpr int kWarmUpFrames = 180;  // three seconds: the chase is on and shots are flying
// With the 180 warm-up frames this makes 480 frames, about eight seconds of play, in which the
// player covers 40 m of a 157 m circle.
constexpr int kFrames = 300;
constexpr float kGround = 400.0f;       // metres across
constexpr float kPlayerCircle = 25.0f;  // the player runs round this circle
constexpr float kPlayerSpeed = 5.0f;
constexpr float kEnemySpacing = 8.0f;
constexpr float kBlock = 70.0f;  // metres between building centres
constexpr float kBuildingHalf = 10.0f;

// mallinfo2 reports its fields as size_t, so heaps above 2 GiB do not wrap. Large blocks that
// malloc maps separately are counted in another field and are missing here.
size_t heapInUse() {
  return mallinfo2().uordblks;
}

// A town of buildings, the player running round its square, enemies all around.
class Battle {
 public:
  // The order matters: the navigation mesh is built while only the ground and buildings exist, and
  // the player and enemies come after it.
  explicit Battle(int enemies) : world_(config()) {
    buildTown();
    world_.service<engine::Navigation>().buildFromLoadedScenes();
    addGame();
    addPlayer();
    addEnemies(enemies);
    for (int i = 0; i < kFlyers; ++i) addFlyer(i);
  }

  [[nodiscard]] engine::World& world() { return world_; }

  // The place on the circle follows from the world clock instead of being accumulated, so no
  // rounding error builds up. The angle grows by 5 / 25 = 0.2 radians a second, one lap in about
  // 31 seconds. The player is placed before the step, so that the step already sees the new
  // position.
  void frame() {
    const double t = world_.clock().time();
    const double angle = t * kPlayerSpeed / kPlayerCircle;
    const glm::vec3 at{kPlayerCircle * std::cos(angle), 0.0f, kPlayerCircle * std::sin(angle)};
    player_->setPosition(at);
    player_->lookAt(at * 2.0f);  // firing out into the ring of enemies
    world_.step();
  }

  [[nodiscard]] int enemyShotsInFlight() const {
    int n = 0;
    for (const auto* p : world_.findAll<platform::Projectile>(true)) n += p->isEnemyBullet;
    return n;
  }
  // Straight-line distance, height included; an enemy at exactly the given distance is not
  // counted.
  [[nodiscard]] int nearPlayer(float metres) const {
    int n = 0;
    for (const auto* ai : world_.findAll<combat::GenericAI>()) {
      n += glm::distance(ai->sceneObject().position(), player_->position()) < metres ? 1 : 0;
    }
    return n;
  }
  [[nodiscard]] int playerShotsFired() const { return launcher_->shotsFired; }
  [[nodiscard]] int attacking() const {
    int n = 0;
    for (const auto* ai : world_.findAll<combat::GenericAI>()) {
      n += ai->behavior == combat::MyBehaviour::Attack;
    }
    return n;
  }

 private:
  static engine::WorldConfig config() {
    engine::WorldConfig c;
    c.modules = engine::linkedModules();
    return c;
  }

  // A grid of 5 by 5 blocks without its centre gives 24 buildings. The outermost walls stand at 2
  // * 70 + 10 = 150 m, inside the 200 m that half of kGround allows.
  void buildTown() {
    SceneObject& ground = world_.createObject("Ground");
    ground.setTag("Ground");
    ground.add<engine::PlaneCollider>();
    ground.add<engine::NavigationBounds>().size = {kGround, 40.0f, kGround};
    for (int x = -2; x <= 2; ++x) {
      for (int z = -2; z <= 2; ++z) {
        if (x == 0 && z == 0) continue;  // the square the player runs round
        SceneObject& building = world_.createObject("Building");
        building.setTag("Buildings");
        // Raised by half its height, so that the 20 m cube rests on the ground at height 0.
        building.setPosition({x * kBlock, kBuildingHalf, z * kBlock});
        building.add<engine::BoxCollider>().size = glm::vec3(2.0f * kBuildingHalf);
      }
    }
  }

  void addGame() {
    auto& game = world_.createObject("Game").add<gameplay::GameManager>();
    game.setEnabled(false);  // its start-up and screens are not what is measured
    // Near 1e12 a float moves in steps of 65,536, so subtracting a hit of less than half that
    // leaves the value unchanged.
    game.hp = game.maxHealth = 1e12f;
  }

  void addPlayer() {
    player_ = &world_.createObject("Robot");
    player_->setTag("Player");
    player_->add<engine::CapsuleCollider>().center = {0.0f, 1.0f, 0.0f};
    // Kinematic, because frame() sets the position itself and forces must not push the player off
    // the circle.
    player_->add<engine::RigidBody>().setKinematic(true);
    // As a child of the player the gun turns with it, so the lookAt in frame() also aims the
    // shots.
    SceneObject& gun = world_.createObject("Gun", player_);
    gun.setLocalPosition({0.0f, 1.2f, 1.0f});
    auto& launcher = gun.add<platform::WeaponLauncher>();
    launcher_ = &launcher;
    launcher.projectileTemplate = &world_.assets().getTemplate("PlayerBullet");
    launcher.fireInterval = 0.1f;
    launcher.poolSize = 30;
    auto& trigger = player_->add<combat::WeaponShooter>();
    trigger.weapon = {&launcher};
    trigger.delay = 0.1f;
    // Pressed once, after the weapon is set, and not released anywhere in this class.
    trigger.OnPointerDown();
  }

  // Enemies stand kEnemySpacing apart on the streets round the player's square, nearest
  // first, so that the crowd is as dense with 10 enemies as with 1,000.
  void addEnemies(int count) {
    int placed = 0;
    for (int ring = 1; placed < count; ++ring) {
      for (int x = -ring; x <= ring && placed < count; ++x) {
        for (int z = -ring; z <= ring && placed < count; ++z) {
          // Only the border of each square ring is used, since its inner cells belong to earlier
          // rings. Rings 1 and 2 lie wholly within the 30 m kept clear, so the first enemy stands
          // at a corner of ring 3, (-24, -24), 33.9 m out. Ring 25 would reach the ground's edge
          // at 200 m, which limits the count.
          if (std::max(std::abs(x), std::abs(z)) != ring) continue;
          const glm::vec3 at{x * kEnemySpacing, 0.0f, z * kEnemySpacing};
          if (glm::length(at) < kPlayerCircle + 5.0f || inBuilding(at)) continue;
          addEnemy(at);
          ++placed;
        }
      }
    }
  }

  // Measures to the nearest multiple of kBlock on each axis, with 2 m of clearance round the
  // walls. For (64, 72) the distances are 6 and 2, both under 12, so the spot is rejected; (56,
  // 72) is 14 away and passes. The centre block is exempt, as it has no building.
  static bool inBuilding(glm::vec3 p) {
    auto near = [](float v) { return std::abs(v - kBlock * std::round(v / kBlock)); };
    const bool onBlock = std::round(p.x / kBlock) != 0.0f || std::round(p.z / kBlock) != 0.0f;
    return onBlock && near(p.x) < kBuildingHalf + 2.0f && near(p.z) < kBuildingHalf + 2.0f;
  }

  void addEnemy(glm::vec3 at) {
    SceneObject& enemy = world_.instantiate(robot(), at, {});
    // They soak the player's fire: the count stays what is measured.
    enemy.find<combat::EnemyWrapper>()->maxHealth = 1e12f;
  }

  // Four points a quarter turn apart, 40 m from the centre and 30 m up; the centres run from -180
  // to 162 along x. The points must exist before the flyer, which starts at the first one.
  void addFlyer(int i) {
    SceneObject& path = world_.createObject("FlightPath");
    auto& route = path.add<platform::WaypointPath>();
    const float centre = static_cast<float>(i) * 18.0f - 180.0f;
    for (int p = 0; p < 4; ++p) {
      SceneObject& point = world_.createObject("P", &path);
      const float a = 1.5707963f * static_cast<float>(p);
      point.setPosition({centre + 40.0f * std::cos(a), 30.0f, 40.0f * std::sin(a)});
      point.add<platform::Waypoint>();
    }
    SceneObject& flyer = world_.instantiate(world_.assets().getTemplate("EnemyDragon"),
                                            route.waypoints()[0]->position(), {});
    flyer.find<platform::WaypointMover>()->setPath(&route);
  }

  SceneObject& robot() { return world_.assets().getTemplate("EnemyRobot"); }

  // Owns every object; the two pointers below refer into it and are set by addPlayer().
  engine::World world_;
  SceneObject* player_ = nullptr;
  platform::WeaponLauncher* launcher_ = nullptr;
};

// The enemy count must be above zero, as us_per_enemy divides by it.
void BM_CombatFrame(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  const size_t before = heapInUse();
  Battle battle(enemies);
  for (int i = 0; i < kWarmUpFrames; ++i) battle.frame();
  const size_t warm = heapInUse();
  Clock::duration total{};
  std::vector<double> samples, cpuSamples;
  for (auto _ : state) {
    // The thread clock is read outside the wall-clock interval, so its own cost does not enter the
    // reported frame time.
    const double cpuBegin = bench::threadSeconds();
    const auto begin = Clock::now();
    battle.frame();
    const auto spent = Clock::now() - begin;
    cpuSamples.push_back((bench::threadSeconds() - cpuBegin) * 1e3);
    total += spent;
    samples.push_back(std::chrono::duration<double, std::milli>(spent).count());
    state.SetIterationTime(std::chrono::duration<double>(spent).count());
  }
  const double ms = std::chrono::duration<double, std::milli>(total).count() /
                    static_cast<double>(state.iterations());
  std::sort(samples.begin(), samples.end());
  std::sort(cpuSamples.begin(), cpuSamples.end());
  state.counters["ms_per_frame"] = ms;
  // Multiplied before the integer division: with 300 samples, 299 * 99 / 100 gives index 296, the
  // fourth slowest frame.
  state.counters["p99_ms"] = samples[(samples.size() - 1) * 99 / 100];
  // The thread's own time: other programs on the core do not lengthen it.
  state.counters["p99_cpu_ms"] = cpuSamples[(cpuSamples.size() - 1) * 99 / 100];
  // This and the other battle counts are taken once, after the last frame; they are not averages.
  state.counters["near_player_8m"] = battle.nearPlayer(8.0f);
  // The whole frame is shared out, dragons and player included: 2 ms with 100 enemies reads as 20.
  state.counters["us_per_enemy"] = ms * 1e3 / enemies;
  state.counters["heap_MiB"] = static_cast<double>(warm - before) / (1024.0 * 1024.0);
  state.counters["attacking"] = battle.attacking();
  state.counters["player_shots_fired"] = battle.playerShotsFired();
  const engine::PhysicsStats& physics = battle.world().service<engine::PhysicsWorld>().stats();
  state.counters["contacts"] = physics.contacts;
  state.counters["awake_bodies"] = physics.awakeBodies;
  state.counters["enemy_shots_in_flight"] = battle.enemyShotsInFlight();
}
// The fixed iteration count spares the library its trial runs, each of which would build and warm
// up a new battle.
BENCHMARK(BM_CombatFrame)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);

}  // namespace
