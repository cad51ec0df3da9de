// The physics world against bare Bullet in the same setup.
//
// Each benchmark times our call (the reported time, set by hand) and, in the same iteration,
// the bare Bullet call that does the same work; the counters give the bare cost per item
// (bare_us or bare_ns) and ratio = ours / bare. Step benchmarks also split our step into its
// phases (sync, Bullet's own step inside ours, contact reading, write-back).
//
// Queries: our ray cast and overlap sphere use Bullet's broadphase and then exact tests of
// their own shapes; the bare calls are btCollisionWorld::rayTest (whose approximate convex ray
// test reports hits up to ~10 cm off round shapes, hence the slightly different hit rate) and
// contactTest with a sphere object (contact points within Bullet's margins).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace {

using engine::PhysicsWorld;
using engine::SceneObject;
using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;
constexpr float kSleep = 0.1f;                          // the sleeping thresholds our bodies get
const float kAngularDamping = 1.0f - std::exp(-0.05f);  // RigidBody::angularDrag's default

double since(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

PhysicsWorld& physicsOf(engine::World& world) {
  if (!world.findService<PhysicsWorld>()) world.addService<PhysicsWorld>(world);
  return world.service<PhysicsWorld>();
}

// --- layouts

struct Spot {
  glm::vec3 position;
  bool sphere;
};

// A grid of separate bodies dropped from 1 to 7 m: they fall, land and come to rest.
std::vector<Spot> spreadLayout(int n) {
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  std::vector<Spot> spots;
  for (int i = 0; i < n; ++i) {
    const float x = static_cast<float>(i % side) * 2.0f - static_cast<float>(side);
    const float z = static_cast<float>(i / side) * 2.0f - static_cast<float>(side);
    spots.push_back({{x, 1.5f + static_cast<float>(i % 7), z}, i % 2 == 0});
  }
  return spots;
}

// Columns of ten bodies a little apart: they fall onto each other and topple.
std::vector<Spot> pileLayout(int n) {
  const int columns = std::max(1, n / 10);
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(columns))));
  std::vector<Spot> spots;
  for (int i = 0; i < n; ++i) {
    const int column = i % columns, level = i / columns;
    const float x = static_cast<float>(column % side) * 1.1f;
    const float z = static_cast<float>(column / side) * 1.1f;
    spots.push_back({{x, 0.6f + static_cast<float>(level) * 1.2f, z}, (i + level) % 2 == 0});
  }
  return spots;
}

// --- our world with bodies on a ground plane

struct OurScene {
  engine::World world;
  PhysicsWorld& physics = physicsOf(world);
  std::vector<SceneObject*> objects;
  std::vector<engine::RigidBody*> bodies;
  std::vector<Spot> spots;

  explicit OurScene(std::vector<Spot> layout, bool ground = true) : spots(std::move(layout)) {
    if (ground) world.createObject("Ground").add<engine::PlaneCollider>();
    for (const Spot& s : spots) {
      SceneObject& o = world.createObject(s.sphere ? "Ball" : "Crate");
      o.setPosition(s.position);
      if (s.sphere) {
        o.add<engine::SphereCollider>();  // radius 0.5
      } else {
        o.add<engine::BoxCollider>();  // 1 m
      }
      bodies.push_back(&o.add<engine::RigidBody>());
      objects.push_back(&o);
    }
  }
  void reset() {
    for (size_t i = 0; i < objects.size(); ++i) {
      objects[i]->setPositionAndRotation(spots[i].position, glm::quat(1, 0, 0, 0));
      bodies[i]->setVelocity(glm::vec3(0.0f));
      bodies[i]->setAngularVelocity(glm::vec3(0.0f));
    }
    physics.syncTransforms();
  }
};

// --- the same in bare Bullet

struct BareScene {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btStaticPlaneShape plane{btVector3(0, 1, 0), 0};
  btSphereShape sphere{0.5f};
  btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
  std::unique_ptr<btRigidBody> ground;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<Spot> spots;

  explicit BareScene(std::vector<Spot> layout, bool withGround = true, bool kinematic = false)
      : spots(std::move(layout)) {
    world.setGravity(btVector3(0, -9.81f, 0));
    if (withGround) {
      ground = std::make_unique<btRigidBody>(0.0f, nullptr, &plane);
      world.addRigidBody(ground.get());
    }
    for (const Spot& s : spots) {
      btCollisionShape* shape = s.sphere ? static_cast<btCollisionShape*>(&sphere) : &box;
      btVector3 inertia(0, 0, 0);
      const float mass = kinematic ? 0.0f : 1.0f;
      if (!kinematic) shape->calculateLocalInertia(mass, inertia);
      auto body = std::make_unique<btRigidBody>(mass, nullptr, shape, inertia);
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                          btVector3(s.position.x, s.position.y, s.position.z)));
      body->setSleepingThresholds(kSleep, kSleep);
      body->setDamping(0.0f, kAngularDamping);
      if (kinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
      }
      world.addRigidBody(body.get());
      bodies.push_back(std::move(body));
    }
  }
  ~BareScene() {
    for (auto& body : bodies) world.removeRigidBody(body.get());
    if (ground) world.removeRigidBody(ground.get());
  }
  void reset() {
    for (size_t i = 0; i < bodies.size(); ++i) {
      const glm::vec3 p = spots[i].position;
      const btTransform t(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
      bodies[i]->setWorldTransform(t);
      bodies[i]->setInterpolationWorldTransform(t);
      bodies[i]->setLinearVelocity(btVector3(0, 0, 0));
      bodies[i]->setAngularVelocity(btVector3(0, 0, 0));
      bodies[i]->activate(true);
    }
  }
};

// --- steps

struct StepTimes {
  double ours = 0, bare = 0, sync = 0, simulate = 0, contacts = 0, writeBack = 0;
  double awake = 0;
  int steps = 0;
  void add(const engine::PhysicsStats& s) {
    sync += s.syncSeconds;
    simulate += s.simulateSeconds;
    contacts += s.contactSeconds;
    writeBack += s.writeBackSeconds;
    awake += s.awakeBodies;
  }
  void report(benchmark::State& state) const {
    const double n = std::max(steps, 1);
    state.counters["bare_us"] = bare / n * 1e6;
    state.counters["ratio"] = bare > 0 ? ours / bare : 0;
    state.counters["sync_us"] = sync / n * 1e6;
    state.counters["bullet_in_ours_us"] = simulate / n * 1e6;
    state.counters["contacts_us"] = contacts / n * 1e6;
    state.counters["writeback_us"] = writeBack / n * 1e6;
    state.counters["awake"] = awake / n;
  }
};

// resetEvery 0: never (the bodies come to rest and sleep after settle steps).
void runSteps(benchmark::State& state, std::vector<Spot> (*layout)(int), int resetEvery,
              int settle) {
  const int n = static_cast<int>(state.range(0));
  OurScene ours(layout(n));
  BareScene bare(layout(n));
  for (int i = 0; i < settle; ++i) {
    ours.physics.physicsStep(kStep);
    bare.world.stepSimulation(kStep, 0, kStep);
  }
  StepTimes times;
  int sinceReset = 0;
  for (auto _ : state) {
    if (resetEvery > 0 && sinceReset == resetEvery) {
      ours.reset();
      bare.reset();
      sinceReset = 0;
    }
    ++sinceReset;
    auto t = Clock::now();
    ours.physics.physicsStep(kStep);
    const double oursSeconds = since(t);
    t = Clock::now();
    bare.world.stepSimulation(kStep, 0, kStep);
    times.bare += since(t);
    times.ours += oursSeconds;
    times.add(ours.physics.stats());
    ++times.steps;
    state.SetIterationTime(oursSeconds);
  }
  times.report(state);
}

// Bodies dropped from 1.5 to 7.5 m onto the ground plane, dropped again every 2 s.
void BM_PhysicsStepFalling(benchmark::State& state) {
  runSteps(state, spreadLayout, 100, 0);
}
// The same bodies after 10 s: at rest on the ground, asleep.
void BM_PhysicsStepResting(benchmark::State& state) {
  runSteps(state, spreadLayout, 0, 500);
}
// Columns of ten bodies toppling onto each other, dropped again every 3 s.
void BM_PhysicsStepPile(benchmark::State& state) {
  runSteps(state, pileLayout, 150, 0);
}
BENCHMARK(BM_PhysicsStepFalling)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepResting)
    ->Arg(100)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepPile)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// --- queries among 1,000 colliders

struct Ray {
  glm::vec3 origin, direction;
};

std::vector<Ray> makeRays(std::mt19937& random, int count) {
  std::uniform_real_distribution<float> across(-50, 50), up(0.5f, 10), angle(0, 6.2831853f),
      tilt(-0.2f, 0.2f);
  std::vector<Ray> rays;
  for (int i = 0; i < count; ++i) {
    const float a = angle(random);
    rays.push_back({{across(random), up(random), across(random)},
                    glm::normalize(glm::vec3(std::cos(a), tilt(random), std::sin(a)))});
  }
  return rays;
}

// 1,000 static boxes, spheres and capsules scattered over 100 x 100 m, and the ground plane;
// 1,024 rays (or sphere centres) among them.
struct QueryScene {
  engine::World world;
  PhysicsWorld& physics = physicsOf(world);
  btDiscreteDynamicsWorld& bullet = physics.bullet();
  std::mt19937 random{7};
  std::vector<Ray> rays;

  explicit QueryScene(int n) {
    world.createObject("Ground").add<engine::PlaneCollider>();
    std::uniform_real_distribution<float> across(-50, 50), up(0, 10), size(0.5f, 3.0f);
    for (int i = 0; i < n; ++i) {
      SceneObject& o = world.createObject("Thing");
      o.setPosition({across(random), up(random), across(random)});
      o.setEulerAngles({0, across(random) * 3.6f, 0});
      o.setLayer(i % 4 == 0 ? 8 : 0);
      switch (i % 3) {
        case 0:
          o.add<engine::BoxCollider>().size = {size(random), size(random), size(random)};
          break;
        case 1:
          o.add<engine::SphereCollider>().radius = size(random) * 0.5f;
          break;
        default:
          o.add<engine::CapsuleCollider>().radius = size(random) * 0.3f;
          break;
      }
    }
    physics.syncTransforms();
    rays = makeRays(random, 1024);
  }
};

// A shot: the nearest collider within 50 m.
void BM_PhysicsRaycast(benchmark::State& state) {
  QueryScene scene(static_cast<int>(state.range(0)));
  const std::vector<Ray>& rays = scene.rays;
  btDiscreteDynamicsWorld& bullet = scene.bullet;
  constexpr float kReach = 50.0f;
  double ours = 0, bare = 0;
  size_t queries = 0, hits = 0, bareHits = 0;
  for (auto _ : state) {
    auto t = Clock::now();
    for (const Ray& r : rays) {
      const auto hit = scene.physics.raycast(r.origin, r.direction, kReach);
      hits += hit.has_value();
    }
    const double oursSeconds = since(t);
    t = Clock::now();
    for (const Ray& r : rays) {
      const btVector3 from(r.origin.x, r.origin.y, r.origin.z);
      const glm::vec3 end = r.origin + r.direction * kReach;
      const btVector3 to(end.x, end.y, end.z);
      btCollisionWorld::ClosestRayResultCallback callback(from, to);
      bullet.rayTest(from, to, callback);
      bareHits += callback.hasHit();
    }
    bare += since(t);
    ours += oursSeconds;
    queries += rays.size();
    state.SetIterationTime(oursSeconds);
  }
  state.counters["ns_per_ray"] = ours / static_cast<double>(queries) * 1e9;
  state.counters["bare_ns"] = bare / static_cast<double>(queries) * 1e9;
  state.counters["ratio"] = ours / bare;
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(queries);
  state.counters["bare_hit_rate"] = static_cast<double>(bareHits) / static_cast<double>(queries);
}
BENCHMARK(BM_PhysicsRaycast)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Bare Bullet's one-shot overlap: contactTest of a sphere object, each object counted once.
struct BareOverlap final : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* query = nullptr;
  std::vector<const btCollisionObject*> found;
  btScalar addSingleResult(btManifoldPoint& /*cp*/, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    const btCollisionObject* other =
        a->getCollisionObject() == query ? b->getCollisionObject() : a->getCollisionObject();
    if (std::find(found.begin(), found.end(), other) == found.end()) found.push_back(other);
    return 0;
  }
};

struct CountProxies final : btBroadphaseAabbCallback {
  size_t count = 0;
  bool process(const btBroadphaseProxy* /*proxy*/) override {
    ++count;
    return true;
  }
};

// An explosion or a sense radius: everything within 2 m.
void BM_PhysicsOverlapSphere(benchmark::State& state) {
  QueryScene scene(static_cast<int>(state.range(0)));
  const std::vector<Ray>& points = scene.rays;
  btDiscreteDynamicsWorld& bullet = scene.bullet;
  constexpr float kRadius = 2.0f;
  btSphereShape shape(kRadius);
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  BareOverlap callback;
  callback.query = &probe;
  double ours = 0, bare = 0, broad = 0;
  size_t queries = 0, found = 0, bareFound = 0, candidates = 0;
  for (auto _ : state) {
    auto t = Clock::now();
    for (const Ray& p : points) found += scene.physics.overlapSphere(p.origin, kRadius).size();
    const double oursSeconds = since(t);
    t = Clock::now();
    for (const Ray& p : points) {
      probe.setWorldTransform(
          btTransform(btQuaternion::getIdentity(), btVector3(p.origin.x, p.origin.y, p.origin.z)));
      callback.found.clear();
      bullet.contactTest(&probe, callback);
      bareFound += callback.found.size();
    }
    bare += since(t);
    t = Clock::now();
    for (const Ray& p : points) {
      const btVector3 c(p.origin.x, p.origin.y, p.origin.z), r(kRadius, kRadius, kRadius);
      CountProxies count;
      bullet.getBroadphase()->aabbTest(c - r, c + r, count);
      candidates += count.count;
    }
    broad += since(t);
    ours += oursSeconds;
    queries += points.size();
    state.SetIterationTime(oursSeconds);
  }
  const auto q = static_cast<double>(queries);
  state.counters["ns_per_query"] = ours / q * 1e9;
  state.counters["bare_ns"] = bare / q * 1e9;
  state.counters["ratio"] = ours / bare;
  state.counters["broadphase_only_ns"] = broad / q * 1e9;
  state.counters["found"] = static_cast<double>(found) / q;
  state.counters["bare_found"] = static_cast<double>(bareFound) / q;
  state.counters["candidates"] = static_cast<double>(candidates) / q;
}
BENCHMARK(BM_PhysicsOverlapSphere)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// --- syncing transforms

// Ours and bare Bullet's seconds over all iterations, as nanoseconds a body and their ratio.
void reportPerBody(benchmark::State& state, double oursTotal, double bareTotal, int n) {
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["ns_per_body"] = oursTotal / iterations / n * 1e9;
  state.counters["bare_ns"] = bareTotal / iterations / n * 1e9;
  state.counters["ratio"] = oursTotal / bareTotal;
}

// Game code moved every kinematic body: syncTransforms pushes the 1,000 poses; bare Bullet
// sets the same transforms and bounds directly.
void BM_PhysicsSyncPush(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  OurScene ours(spreadLayout(n), /*ground=*/false);
  for (auto* body : ours.bodies) body->setKinematic(true);
  BareScene bare(spreadLayout(n), /*withGround=*/false, /*kinematic=*/true);
  ours.physics.syncTransforms();
  std::vector<glm::vec3> targets(ours.objects.size());
  double oursTotal = 0, bareTotal = 0;
  int round = 0;
  for (auto _ : state) {
    const glm::vec3 shift(0.0f, 0.0f, (++round % 2 == 0) ? 0.1f : -0.1f);
    for (size_t i = 0; i < ours.objects.size(); ++i) {  // game code moves them
      targets[i] = ours.objects[i]->position() + shift;
      ours.objects[i]->setPosition(targets[i]);
    }
    auto t = Clock::now();
    ours.physics.syncTransforms();
    const double oursSeconds = since(t);
    t = Clock::now();
    for (size_t i = 0; i < bare.bodies.size(); ++i) {
      const glm::vec3 p = targets[i];
      bare.bodies[i]->setWorldTransform(
          btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      bare.world.updateSingleAabb(bare.bodies[i].get());
    }
    bareTotal += since(t);
    oursTotal += oursSeconds;
    state.SetIterationTime(oursSeconds);
  }
  reportPerBody(state, oursTotal, bareTotal, n);
}
BENCHMARK(BM_PhysicsSyncPush)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Nothing moved: what finding that out costs at each step (no bare counterpart: Bullet is told).
void BM_PhysicsSyncIdle(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  OurScene ours(spreadLayout(n));
  for (int i = 0; i < 600; ++i) ours.physics.physicsStep(kStep);  // all asleep
  const auto t = Clock::now();
  for (auto _ : state) ours.physics.syncTransforms();
  state.counters["ns_per_body"] = since(t) / static_cast<double>(state.iterations()) / n * 1e9;
}
BENCHMARK(BM_PhysicsSyncIdle)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 1,000 bodies in free fall: the write-back of their poses to the objects, against reading
// the same poses out of Bullet.
void BM_PhysicsSyncPull(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  OurScene ours(spreadLayout(n), /*ground=*/false);
  std::vector<glm::vec3> positions(static_cast<size_t>(n));
  std::vector<glm::quat> rotations(static_cast<size_t>(n));
  std::vector<btRigidBody*> bodies;
  btDiscreteDynamicsWorld& bullet = ours.physics.bullet();
  for (int i = 0; i < bullet.getNumCollisionObjects(); ++i) {
    if (auto* b = btRigidBody::upcast(bullet.getCollisionObjectArray()[i]);
        b && b->getInvMass() > 0) {
      bodies.push_back(b);
    }
  }
  double oursTotal = 0, bareTotal = 0;
  int sinceReset = 0;
  for (auto _ : state) {
    if (++sinceReset == 200) {
      ours.reset();
      sinceReset = 0;
    }
    ours.physics.physicsStep(kStep);
    const double oursSeconds = ours.physics.stats().writeBackSeconds;
    const auto t = Clock::now();
    for (size_t i = 0; i < bodies.size(); ++i) {
      const btTransform& tr = bodies[i]->getWorldTransform();
      const btVector3& o = tr.getOrigin();
      const btQuaternion q = tr.getRotation();
      positions[i] = {o.x(), o.y(), o.z()};
      rotations[i] = {q.w(), q.x(), q.y(), q.z()};
    }
    benchmark::DoNotOptimize(positions.data());
    benchmark::DoNotOptimize(rotations.data());
    bareTotal += since(t);
    oursTotal += oursSeconds;
    state.SetIterationTime(oursSeconds);
  }
  reportPerBody(state, oursTotal, bareTotal, n);
  state.counters["bodies_pulled"] = static_cast<double>(bodies.size());
}
BENCHMARK(BM_PhysicsSyncPull)
    ->Arg(1000)
    ->UseManualTime()
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

// --- memory

size_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Heap bytes: an empty physics world, then 1,000 bodies (object, sphere collider, rigid body)
// after one step on a ground plane, less what the same 1,000 objects cost without physics;
// and bare Bullet's world and 1,000 bodies (shared shapes) the same way.
void BM_PhysicsMemory(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<Spot> spots = spreadLayout(n);
  double plainObject = 0, oursWorld = 0, oursBody = 0, bareWorld = 0, bareBody = 0;
  for (auto _ : state) {
    {
      engine::World world;
      const size_t m0 = heapInUse();
      for (const Spot& s : spots) world.createObject("Ball").setPosition(s.position);
      plainObject = static_cast<double>(heapInUse() - m0) / n;
    }
    {
      engine::World world;
      const size_t m0 = heapInUse();
      PhysicsWorld& physics = physicsOf(world);
      world.createObject("Ground").add<engine::PlaneCollider>();
      const size_t m1 = heapInUse();
      for (const Spot& s : spots) {
        SceneObject& o = world.createObject("Ball");
        o.setPosition(s.position);
        o.add<engine::SphereCollider>();
        o.add<engine::RigidBody>();
      }
      physics.physicsStep(kStep);
      oursWorld = static_cast<double>(m1 - m0);
      oursBody = static_cast<double>(heapInUse() - m1) / n - plainObject;
    }
    {
      const size_t m0 = heapInUse();
      auto bare = std::make_unique<BareScene>(std::vector<Spot>{});
      const size_t m1 = heapInUse();
      for (const Spot& s : spots) {
        btVector3 inertia(0, 0, 0);
        bare->sphere.calculateLocalInertia(1.0f, inertia);
        auto body = std::make_unique<btRigidBody>(1.0f, nullptr, &bare->sphere, inertia);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                            btVector3(s.position.x, s.position.y, s.position.z)));
        bare->world.addRigidBody(body.get());
        bare->bodies.push_back(std::move(body));
      }
      bare->world.stepSimulation(kStep, 0, kStep);
      bareWorld = static_cast<double>(m1 - m0);
      bareBody = static_cast<double>(heapInUse() - m1) / n;
    }
  }
  state.counters["object_B"] = plainObject;
  state.counters["ours_world_KB"] = oursWorld / 1024;
  state.counters["ours_per_body_B"] = oursBody;
  state.counters["bare_world_KB"] = bareWorld / 1024;
  state.counters["bare_per_body_B"] = bareBody;
  state.counters["ratio"] = oursBody / bareBody;
  state.counters["ours_1000_bodies_KB"] = oursBody * n / 1024;
}
BENCHMARK(BM_PhysicsMemory)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
