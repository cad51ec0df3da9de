#pragma once

// The inside of PhysicsWorld, shared by its source files: private to engine/physics.
// physics_world.cpp: Bullet's world and the queries; physics_colliders.cpp: where colliders
// go; physics_bodies.cpp: bodies and their compound shapes; physics_sync.cpp: the step and
// the sync both ways; physics_contacts.cpp: the contact pairs and their enters.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics_records.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace physics_detail {

inline constexpr float kMinMass = 1e-4f;
inline constexpr float kDefaultGravity = -9.81f;

inline Node* nodeOf(const btCollisionObject* object) {
  return object ? static_cast<Node*>(object->getUserPointer()) : nullptr;
}

// The object's world pose: for a root object its own fields, as position() and rotation() give.
inline void worldPose(const SceneObject& o, glm::vec3& position, glm::quat& rotation) {
  if (o.parent() == nullptr) {
    position = o.localPosition();
    rotation = o.localRotation();
  } else {
    position = o.position();
    rotation = o.rotation();
  }
}

// A mix of the object's ancestors: it changes when the object or any ancestor is re-parented.
inline uint64_t lineageOf(const SceneObject& o) {
  uint64_t h = 0;
  for (const SceneObject* p = o.parent(); p != nullptr; p = p->parent()) {
    h = (h ^ reinterpret_cast<uintptr_t>(p)) * 0x100000001b3ull;
  }
  return h;
}

inline btTransform colliderPose(const ColliderRecord& r, glm::vec3 position, glm::quat rotation) {
  return pose(position + rotation * r.geometry.offset, rotation);
}

// What a record out of Bullet keeps: not placed, on no body.
inline void markUnplaced(ColliderRecord& r) {
  r.placed = false;
  r.body = nullptr;
  r.childIndex = -1;
}

// Which pairs Bullet looks at, as written in physics_world.h.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Bullet's world, less the bounds it works out again each step for every awake object: those
// of our kinematic objects (bodies and followers) are updated by the sync as it moves them,
// and nothing else moves them. Their velocities are worked out only when read: by the solver
// for the bodies in a contact or a constraint, by RigidBody, or as a body leaves the world.
struct DynamicsWorld final : btDiscreteDynamicsWorld {
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override;
  void saveKinematicState(btScalar timeStep) override;
  void solveConstraints(btContactSolverInfo& info) override;
  void removeRigidBody(btRigidBody* body) override;
  void removeCollisionObject(btCollisionObject* object) override;
};

// Bullet's own world. Its pools hold 1,024 contact manifolds and collision algorithms (about
// 1 MB; Bullet's default of 4,096 takes 4 MB and 0.25 ms to set up); past them Bullet allocates.
struct BulletParts {
  static btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
  }
  btDefaultCollisionConfiguration configuration{poolSizes()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;
  btEmptyShape emptyShape;  // the shape of a body without solid colliders
};

// A set of contact-pair keys (never 0): open addressing, for the pairs of one step.
class KeySet {
 public:
  void reset(size_t expected);
  [[nodiscard]] bool contains(uint64_t key) const;
  void insert(uint64_t key);
  [[nodiscard]] size_t size() const { return count_; }
  void swap(KeySet& other) noexcept {
    slots_.swap(other.slots_);
    std::swap(count_, other.count_);
  }

 private:
  static size_t hash(uint64_t key) {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 29);
  }
  void grow();
  std::vector<uint64_t> slots_;
  size_t count_ = 0;
};

}  // namespace physics_detail

struct PhysicsWorld::Impl {
  using ColliderRecord = physics_detail::ColliderRecord;
  using BodyRecord = physics_detail::BodyRecord;

  explicit Impl(World& w) : world(w) {}
  ~Impl();

  // Bullet's world is made when the first collider or body comes: a world without physics
  // costs nothing.
  physics_detail::BulletParts& bullet();

  World& world;
  glm::vec3 gravity{0.0f, physics_detail::kDefaultGravity, 0.0f};
  std::unique_ptr<physics_detail::BulletParts> bt;

  std::vector<std::unique_ptr<ColliderRecord>> colliders;
  std::vector<std::unique_ptr<BodyRecord>> bodies;
  std::vector<physics_detail::BodyPose> poses;  // poses[i] is that of bodies[i]
  std::vector<ColliderRecord*> freshColliders;  // entered the world since the last sync
  std::vector<BodyRecord*> freshBodies;
  uint32_t nextId = 1;

  std::vector<ColliderRecord*> standalone;  // Static and Follower records: their own objects

  // Contact pairs: a key is the two collider ids (pairKey). A Bullet object that stands for one
  // collider carries its id as its user index (-1: a compound or empty body).
  struct Began {
    uint64_t key;
    Ref<Collider> a, b;
    bool trigger;
  };
  physics_detail::KeySet touching;  // the pairs in contact after the last step
  physics_detail::KeySet nextTouching;
  std::vector<Began> began;
  std::vector<const btCollisionObject*> candidates;
  std::vector<std::pair<uint32_t, Collider*>> found;
  PhysicsStats stats;

  // --- where colliders go (physics_colliders.cpp)
  static RigidBody* enabledBodyOn(const SceneObject& object);
  static BodyRecord* bodyFor(const SceneObject& object);
  void wakeAround(const btCollisionObject& object);
  void place(ColliderRecord& r, bool rebuild);
  void placeStatic(ColliderRecord& r, glm::vec3 position, glm::quat rotation);
  void placeFollower(ColliderRecord& r, glm::vec3 position, glm::quat rotation);
  void addStandalone(ColliderRecord& r);
  void removeObject(ColliderRecord& r);
  void unplace(ColliderRecord& r, bool rebuild);
  void replace(ColliderRecord& r);
  void freeRecord(ColliderRecord& r);

  // --- bodies (physics_bodies.cpp)
  void takeOut(BodyRecord& b);
  btCollisionShape* buildBodyShape(BodyRecord& b);
  void rebuildBody(BodyRecord& b);
  static void collectColliders(const SceneObject& object, std::vector<ColliderRecord*>& out,
                               bool top);
  BodyRecord& newBody(RigidBody& rb);
  void createBody(RigidBody& rb);
  void freeBody(BodyRecord& b);
  void destroyBody(BodyRecord& b);

  // --- the step and the sync both ways (physics_sync.cpp)
  void pushFollower(ColliderRecord& r);
  void syncParts(BodyRecord& b);
  void syncBody(BodyRecord& b);
  void moveStatic(ColliderRecord& r);
  bool syncCollider(ColliderRecord& r);
  void syncTransforms();
  void syncFresh();
  void writeBack(physics_detail::BodyPose& p);
  int writeBack();
  void step(float dt);

  // --- contacts (physics_contacts.cpp)
  void consider(uint64_t key, const ColliderRecord& a, const ColliderRecord& b, float distance);
  void readPair(const btPersistentManifold& m, uint64_t key);
  void readPoints(const btPersistentManifold& m);
  void readManifold(const btPersistentManifold& m);
  void collectContacts();
  void raiseBegan();

  // --- queries (physics_world.cpp)
  std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                    LayerMask mask, TriggerQuery triggers);
  void overlapObject(const btCollisionObject& object, const physics_detail::Node& node,
                     const btVector3& centre, float radius);
  std::vector<Collider*> overlapSphere(glm::vec3 centre, float radius, LayerMask mask,
                                       TriggerQuery triggers);
};

}  // namespace engine
