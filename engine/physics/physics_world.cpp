#include "engine/physics/physics_world.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics_records.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kMaxRayDistance = 1e6f;
constexpr float kBeginDistance = 0.005f;  // a pair begins when its shapes come this close
constexpr float kMinMass = 1e-4f;
constexpr float kSleepLinear = 0.1f;   // m/s: below this (and the angular one) for 2 s, a body
constexpr float kSleepAngular = 0.1f;  // rad/s  sleeps
constexpr float kDefaultGravity = -9.81f;

using Clock = std::chrono::steady_clock;
double secondsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

Node* nodeOf(const btCollisionObject* object) {
  return object ? static_cast<Node*>(object->getUserPointer()) : nullptr;
}

LayerMask layerBit(const SceneObject& object) {
  const int layer = object.layer();
  return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}

bool passes(const Node& node, LayerMask mask, bool ignoreTriggers) {
  return (mask & layerBit(*node.object)) != 0 && !(ignoreTriggers && node.trigger);
}

// The object's world pose: for a root object its own fields, as position() and rotation() give.
void worldPose(const SceneObject& o, glm::vec3& position, glm::quat& rotation) {
  if (o.parent() == nullptr) {
    position = o.localPosition();
    rotation = o.localRotation();
  } else {
    position = o.position();
    rotation = o.rotation();
  }
}

// A mix of the object's ancestors: it changes when the object or any ancestor is re-parented.
uint64_t lineageOf(const SceneObject& o) {
  uint64_t h = 0;
  for (const SceneObject* p = o.parent(); p != nullptr; p = p->parent()) {
    h = (h ^ reinterpret_cast<uintptr_t>(p)) * 0x100000001b3ull;
  }
  return h;
}

bool finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The collider a Bullet object (and, for a compound body, a child index) stands for.
ColliderRecord* colliderOf(const Node& node, int childIndex) {
  if (node.collider) return node.collider;
  const BodyRecord& body = *node.body;
  if (!body.compound) return body.parts.size() == 1 ? body.parts[0] : nullptr;
  return childIndex >= 0 && childIndex < static_cast<int>(body.parts.size())
             ? body.parts[static_cast<size_t>(childIndex)]
             : nullptr;
}

// Which pairs Bullet looks at, as written in physics_world.h.
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Node* a = nodeOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Node* b = nodeOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (a == nullptr || b == nullptr) {  // objects added through bullet(): Bullet's own rule
      return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
             (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
    }
    if (a->owner != nullptr && a->owner == b->owner) return false;
    if (a->trigger || b->trigger) return a->hasBody || b->hasBody;
    return a->dynamic || b->dynamic;
  }
};

// The nearest exact hit among the colliders whose bounds the ray crosses (Bullet's broadphase
// finds those; its own narrow ray tests report hits up to about 10 cm off round shapes).
struct RayCast final : btBroadphaseRayCallback {
  RayCast(const btVector3& from, const btVector3& unit, float reach, LayerMask m, bool ignore)
      : origin(from), direction(unit), maxDistance(reach), mask(m), ignoreTriggers(ignore) {
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = unit[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / unit[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    m_lambda_max = reach;
  }
  btVector3 origin, direction;
  float maxDistance;
  LayerMask mask;
  bool ignoreTriggers;
  const ColliderRecord* hit = nullptr;
  float distance = 0.0f;
  btVector3 normal{0, 0, 0};

  void test(const ColliderRecord& r, const btTransform& t) {
    float d = 0.0f;
    btVector3 n;
    if (rayHits(r.kind, r.geometry, t, origin, direction, maxDistance, d, n) &&
        (hit == nullptr || d < distance || (d == distance && r.id < hit->id))) {
      hit = &r;
      distance = d;
      normal = n;
    }
  }
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Node* node = nodeOf(object);
    if (node == nullptr || !passes(*node, mask, ignoreTriggers)) return true;
    const btTransform& t = object->getWorldTransform();
    if (node->collider) {
      test(*node->collider, t);
    } else {
      for (const ColliderRecord* part : node->body->parts) {
        btTransform partPose = t;
        partPose.setOrigin(t(toBt(part->geometry.offset)));
        test(*part, partPose);
      }
    }
    return true;
  }
};

// A set of contact-pair keys (never 0): open addressing, for the pairs of one step.
class KeySet {
 public:
  void reset(size_t expected) {
    size_t capacity = 64;
    while (capacity < expected * 2) capacity <<= 1;
    if (slots_.size() == capacity) {
      std::fill(slots_.begin(), slots_.end(), 0);
    } else {
      slots_.assign(capacity, 0);
    }
    count_ = 0;
  }
  [[nodiscard]] bool contains(uint64_t key) const {
    if (slots_.empty()) return false;
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash(key) & mask;; i = (i + 1) & mask) {
      if (slots_[i] == key) return true;
      if (slots_[i] == 0) return false;
    }
  }
  void insert(uint64_t key) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash(key) & mask;; i = (i + 1) & mask) {
      if (slots_[i] == key) return;
      if (slots_[i] == 0) {
        slots_[i] = key;
        ++count_;
        return;
      }
    }
  }
  [[nodiscard]] size_t size() const { return count_; }
  void swap(KeySet& other) noexcept {
    slots_.swap(other.slots_);
    std::swap(count_, other.count_);
  }

 private:
  static size_t hash(uint64_t key) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 29); }
  void grow() {
    std::vector<uint64_t> old;
    old.swap(slots_);
    slots_.assign(std::max<size_t>(old.size() * 2, 64), 0);
    count_ = 0;
    for (uint64_t key : old) {
      if (key != 0) insert(key);
    }
  }
  std::vector<uint64_t> slots_;
  size_t count_ = 0;
};

uint64_t pairKey(uint32_t a, uint32_t b) {
  return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
}

struct CollectProxies final : btBroadphaseAabbCallback {
  explicit CollectProxies(std::vector<const btCollisionObject*>& out) : found(out) {}
  std::vector<const btCollisionObject*>& found;
  bool process(const btBroadphaseProxy* proxy) override {
    found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

struct WakeBodies final : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (auto* body = btRigidBody::upcast(object); body && !body->isStaticOrKinematicObject()) {
      body->activate(true);
    }
    return true;
  }
};

}  // namespace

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
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;
  btEmptyShape emptyShape;  // the shape of a body without solid colliders
};

struct PhysicsWorld::Impl {
  explicit Impl(World& w) : world(w) {}

  ~Impl() {
    // The components may be gone already (the World frees them first): touch only Bullet.
    if (bt) {
      for (auto& body : bodies) {
        if (body->inWorld) bt->dynamics.removeRigidBody(body->body.get());
      }
      for (auto& record : colliders) {
        if (record->object) bt->dynamics.removeCollisionObject(record->object.get());
      }
    }
    bodies.clear();
    colliders.clear();
  }

  // Bullet's world is made when the first collider or body comes: a world without physics
  // costs nothing.
  BulletParts& bullet() {
    if (!bt) {
      bt = std::make_unique<BulletParts>();
      bt->dynamics.setGravity(toBt(gravity));
      bt->dynamics.getPairCache()->setOverlapFilterCallback(&bt->filter);
      // Sleeping bodies and static colliders keep their bounds; we update them as we move them.
      bt->dynamics.setForceUpdateAllAabbs(false);
    }
    return *bt;
  }

  World& world;
  glm::vec3 gravity{0.0f, kDefaultGravity, 0.0f};
  std::unique_ptr<BulletParts> bt;

  std::vector<std::unique_ptr<ColliderRecord>> colliders;
  std::vector<std::unique_ptr<BodyRecord>> bodies;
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
  KeySet touching;  // the pairs in contact after the last step
  KeySet nextTouching;
  std::vector<Began> began;
  std::vector<const btCollisionObject*> candidates;
  std::vector<std::pair<uint32_t, Collider*>> found;
  PhysicsStats stats;

  // --- where colliders go

  static RigidBody* enabledBodyOn(const SceneObject& object) {
    for (const auto& c : object.components()) {
      auto* rb = dynamic_cast<RigidBody*>(c.get());
      if (rb && Access::record(*rb) && rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
  }

  static BodyRecord* bodyFor(const SceneObject& object) {
    for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
      if (RigidBody* rb = enabledBodyOn(*o)) return Access::record(*rb);
    }
    return nullptr;
  }

  void wakeAround(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy == nullptr) return;
    WakeBodies wake;
    bt->broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, wake);
  }

  static btTransform colliderPose(const ColliderRecord& r, glm::vec3 position, glm::quat rotation) {
    return pose(position + rotation * r.geometry.offset, rotation);
  }

  // Builds the record's shape and puts it into Bullet by its role. A part joins its body's
  // shape at once when rebuild, or at the caller's rebuildBody.
  void place(ColliderRecord& r, bool rebuild) {
    SceneObject& o = r.collider->sceneObject();
    const glm::vec3 position = o.position();
    const glm::quat rotation = o.rotation();
    r.params = readParams(*r.collider, r.kind, o.lossyScale());
    r.shape = buildShape(r.kind, r.params, r.geometry);
    BodyRecord* body = bodyFor(o);
    r.body = body;
    r.role = body == nullptr                                                ? Role::Static
             : body->object == &o && !r.params.trigger && r.kind != ShapeKind::Plane ? Role::Part
                                                                            : Role::Follower;
    r.node = Node{};
    r.node.object = &o;
    r.node.owner = body;
    r.node.collider = &r;
    r.node.trigger = r.params.trigger;
    r.node.hasBody = body != nullptr;
    r.lastPosition = position;
    r.lastRotation = rotation;
    r.lineage = lineageOf(o);
    r.placed = true;
    const int noResponse = r.params.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    switch (r.role) {
      case Role::Static: {
        r.object = std::make_unique<btCollisionObject>();
        r.object->setCollisionShape(r.shape.get());
        r.object->setWorldTransform(colliderPose(r, position, rotation));
        r.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | noResponse);
        r.object->setUserPointer(&r.node);
        r.object->setUserIndex(static_cast<int>(r.id));
        addStandalone(r);
        bt->dynamics.addCollisionObject(r.object.get(), btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        r.object->setActivationState(ISLAND_SLEEPING);  // as Bullet does for static bodies
        wakeAround(*r.object);
        break;
      }
      case Role::Follower: {
        auto follower = std::make_unique<btRigidBody>(0.0f, nullptr, r.shape.get());
        follower->setCollisionFlags(
            (follower->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
            btCollisionObject::CF_KINEMATIC_OBJECT | noResponse);
        follower->forceActivationState(DISABLE_DEACTIVATION);
        const btTransform t = colliderPose(r, position, rotation);
        follower->setWorldTransform(t);
        follower->setInterpolationWorldTransform(t);
        follower->setUserPointer(&r.node);
        follower->setUserIndex(static_cast<int>(r.id));
        bt->dynamics.addRigidBody(follower.get());
        r.object = std::move(follower);
        addStandalone(r);
        body->followers.push_back(&r);
        break;
      }
      case Role::Part:
        body->parts.push_back(&r);
        if (rebuild) rebuildBody(*body);
        break;
    }
  }

  void addStandalone(ColliderRecord& r) {
    r.standaloneSlot = standalone.size();
    standalone.push_back(&r);
  }

  void removeObject(ColliderRecord& r) {
    bt->dynamics.removeCollisionObject(r.object.get());
    r.object.reset();
    const size_t slot = r.standaloneSlot;
    if (slot + 1 != standalone.size()) {
      standalone[slot] = standalone.back();
      standalone[slot]->standaloneSlot = slot;
    }
    standalone.pop_back();
  }

  // Takes the record out of Bullet; the record and its shape stay.
  void unplace(ColliderRecord& r, bool rebuild) {
    if (!r.placed) return;
    if (r.object) {
      wakeAround(*r.object);
      removeObject(r);
    }
    if (r.role == Role::Follower) std::erase(r.body->followers, &r);
    if (r.role == Role::Part) {
      std::erase(r.body->parts, &r);
      if (rebuild) rebuildBody(*r.body);
    }
    r.placed = false;
    r.body = nullptr;
    r.childIndex = -1;
  }

  void replace(ColliderRecord& r) {
    unplace(r, true);
    place(r, true);
  }

  void freeRecord(ColliderRecord& r) {
    Access::setRecord(*r.collider, nullptr);
    std::erase(freshColliders, &r);
    const size_t slot = r.slot;
    if (slot + 1 != colliders.size()) {
      std::swap(colliders[slot], colliders.back());
      colliders[slot]->slot = slot;
    }
    colliders.pop_back();
  }

  // --- bodies

  // Gives the Bullet body its shape (the parts) and fields, and puts it into the world unless
  // its RigidBody is on its way out.
  void rebuildBody(BodyRecord& b) {
    btRigidBody& body = *b.body;
    if (b.inWorld) {
      wakeAround(body);
      bt->dynamics.removeRigidBody(&body);
      b.inWorld = false;
    }
    std::unique_ptr<btCompoundShape> oldCompound = std::move(b.compound);
    btCollisionShape* shape = &bt->emptyShape;
    if (b.parts.size() == 1 && b.parts[0]->geometry.offset == glm::vec3(0.0f)) {
      shape = b.parts[0]->shape.get();
      b.parts[0]->childIndex = -1;
    } else if (!b.parts.empty()) {
      b.compound = std::make_unique<btCompoundShape>(b.parts.size() > 8,
                                                     static_cast<int>(b.parts.size()));
      for (size_t i = 0; i < b.parts.size(); ++i) {
        btTransform local;
        local.setIdentity();
        local.setOrigin(toBt(b.parts[i]->geometry.offset));
        b.compound->addChildShape(local, b.parts[i]->shape.get());
        b.parts[i]->childIndex = static_cast<int>(i);
      }
      shape = b.compound.get();
    }
    body.setCollisionShape(shape);
    body.setUserIndex(!b.compound && b.parts.size() == 1 ? static_cast<int>(b.parts[0]->id) : -1);
    oldCompound.reset();

    const RigidBody& rb = *b.rigidBody;
    b.kinematic = rb.isKinematic();
    b.mass = std::max(rb.mass, kMinMass);
    b.useGravity = rb.useGravity;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.freezeRotation = rb.freezeRotation;
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.kinematic) {
      body.setMassProps(0.0f, btVector3(0, 0, 0));
      body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      btVector3 inertia(0, 0, 0);
      if (!b.parts.empty()) shape->calculateLocalInertia(b.mass, inertia);
      body.setMassProps(b.mass, inertia);
      body.setCollisionFlags(flags);
      body.forceActivationState(ACTIVE_TAG);
      body.setDeactivationTime(0.0f);
    }
    body.setDamping(1.0f - std::exp(-std::max(b.drag, 0.0f)),
                    1.0f - std::exp(-std::max(b.angularDrag, 0.0f)));
    body.setAngularFactor(b.freezeRotation ? 0.0f : 1.0f);
    int bodyFlags = body.getFlags();
    bodyFlags = b.useGravity ? bodyFlags & ~BT_DISABLE_WORLD_GRAVITY
                             : bodyFlags | BT_DISABLE_WORLD_GRAVITY;
    body.setFlags(bodyFlags);
    if (!b.useGravity) body.setGravity(btVector3(0, 0, 0));
    body.updateInertiaTensor();

    b.node.dynamic = !b.kinematic;
    if (!rb.isActiveAndEnabled()) return;
    bt->dynamics.addRigidBody(&body);
    b.inWorld = true;
    if (!b.kinematic) body.activate(true);
  }

  // The registered colliders on the object and its descendants, down to objects with a body
  // of their own.
  static void collectColliders(const SceneObject& object, std::vector<ColliderRecord*>& out,
                               bool top) {
    if (!top && enabledBodyOn(object)) return;
    for (const auto& c : object.components()) {
      if (auto* collider = dynamic_cast<Collider*>(c.get())) {
        if (ColliderRecord* r = Access::record(*collider)) out.push_back(r);
      }
    }
    for (const SceneObject* child : object.children()) collectColliders(*child, out, false);
  }

  void createBody(RigidBody& rb) {
    if (enabledBodyOn(rb.sceneObject())) return;  // one body per object: the first one counts
    bullet();
    auto record = std::make_unique<BodyRecord>();
    BodyRecord& b = *record;
    b.rigidBody = &rb;
    b.object = &rb.sceneObject();
    b.body = std::make_unique<btRigidBody>(1.0f, nullptr, &bt->emptyShape);
    b.body->setUserPointer(&b.node);
    b.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    b.node.object = b.object;
    b.node.owner = &b;
    b.node.body = &b;
    b.node.hasBody = true;
    b.lastPosition = b.object->position();
    b.lastRotation = b.object->rotation();
    const btTransform t = pose(b.lastPosition, b.lastRotation);
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    b.slot = bodies.size();
    Access::setRecord(rb, &b);
    bodies.push_back(std::move(record));
    freshBodies.push_back(&b);

    std::vector<ColliderRecord*> affected;
    collectColliders(*b.object, affected, true);
    for (ColliderRecord* r : affected) unplace(*r, true);
    for (ColliderRecord* r : affected) place(*r, false);
    rebuildBody(b);

    glm::vec3& velocity = Access::pendingVelocity(rb);
    glm::vec3& angular = Access::pendingAngular(rb);
    glm::vec3& force = Access::pendingForce(rb);
    if (!b.kinematic) {
      b.body->setLinearVelocity(toBt(velocity));
      b.body->setAngularVelocity(toBt(angular));
      b.body->applyCentralForce(toBt(force));
    }
    velocity = angular = force = glm::vec3(0.0f);
  }

  void destroyBody(BodyRecord& b) {
    RigidBody& rb = *b.rigidBody;
    Access::setRecord(rb, nullptr);
    std::erase(freshBodies, &b);
    if (!b.kinematic && !rb.isDestroyed()) {  // a body enabled again goes on as it went
      Access::pendingVelocity(rb) = toGlm(b.body->getLinearVelocity());
      Access::pendingAngular(rb) = toGlm(b.body->getAngularVelocity());
    }
    if (b.inWorld) {
      wakeAround(*b.body);
      bt->dynamics.removeRigidBody(b.body.get());
      b.inWorld = false;
    }
    std::vector<ColliderRecord*> affected = b.parts;
    affected.insert(affected.end(), b.followers.begin(), b.followers.end());
    for (ColliderRecord* r : affected) {
      if (r->object) removeObject(*r);
      r->placed = false;
      r->body = nullptr;
      r->childIndex = -1;
    }
    b.parts.clear();
    b.followers.clear();
    const size_t slot = b.slot;
    if (slot + 1 != bodies.size()) {
      std::swap(bodies[slot], bodies.back());
      bodies[slot]->slot = slot;
    }
    SceneObject& object = *b.object;
    bodies.pop_back();  // frees b; the colliders' shapes are their own
    std::erase_if(affected, [this](ColliderRecord* r) {
      if (r->collider->isActiveAndEnabled()) return false;
      freeRecord(*r);  // on its way out too: its own hook finds nothing left to do
      return true;
    });
    for (const auto& c : object.components()) {  // a second body on the object takes over
      auto* other = dynamic_cast<RigidBody*>(c.get());
      if (other && other != &rb && other->isActiveAndEnabled()) {
        createBody(*other);
        return;
      }
    }
    for (ColliderRecord* r : affected) place(*r, true);
  }

  // --- the step

  void pushFollower(ColliderRecord& r) {
    glm::vec3 position;
    glm::quat rotation;
    worldPose(r.collider->sceneObject(), position, rotation);
    if (position == r.lastPosition && rotation == r.lastRotation) return;
    r.object->setWorldTransform(colliderPose(r, position, rotation));
    bt->dynamics.updateSingleAabb(r.object.get());
    r.lastPosition = position;
    r.lastRotation = rotation;
  }

  // Pushes what game code changed on one body: its fields, its colliders' fields and scale,
  // its pose.
  void syncBody(BodyRecord& b) {
    if (!b.inWorld) return;
    const RigidBody& rb = *b.rigidBody;
    if (std::max(rb.mass, kMinMass) != b.mass || rb.useGravity != b.useGravity ||
        rb.drag != b.drag || rb.angularDrag != b.angularDrag ||
        rb.freezeRotation != b.freezeRotation) {
      rebuildBody(b);
    }
    const SceneObject& o = *b.object;
    if (!b.parts.empty()) {
      const glm::vec3 scale = o.lossyScale();
      bool changed = false;
      for (const ColliderRecord* part : b.parts) {
        changed = changed || readParams(*part->collider, part->kind, scale) != part->params;
      }
      if (changed) {
        const std::vector<ColliderRecord*> parts = b.parts;
        for (ColliderRecord* part : parts) {
          if (readParams(*part->collider, part->kind, scale) != part->params) replace(*part);
        }
      }
    }
    glm::vec3 position;
    glm::quat rotation;
    worldPose(o, position, rotation);
    if (position == b.lastPosition && rotation == b.lastRotation) return;
    btRigidBody& body = *b.body;
    const btTransform t = pose(position, rotation);
    body.setWorldTransform(t);
    if (!b.kinematic) {  // a teleport keeps the velocity; kinematic bodies get theirs from it
      body.setInterpolationWorldTransform(t);
      body.activate(true);
    }
    bt->dynamics.updateSingleAabb(&body);
    b.lastPosition = position;
    b.lastRotation = rotation;
  }

  // Pushes what game code changed on one collider: its parent, fields and scale, its pose.
  // Returns whether it was placed anew.
  bool syncCollider(ColliderRecord& r) {
    if (!r.placed) return false;
    const SceneObject& o = r.collider->sceneObject();
    if ((r.role != Role::Part && lineageOf(o) != r.lineage) ||
        readParams(*r.collider, r.kind, o.lossyScale()) != r.params) {
      replace(r);
      return true;
    }
    if (r.role == Role::Follower) {
      pushFollower(r);
    } else if (r.role == Role::Static) {
      glm::vec3 position;
      glm::quat rotation;
      worldPose(o, position, rotation);
      if (position == r.lastPosition && rotation == r.lastRotation) return false;
      wakeAround(*r.object);
      r.object->setWorldTransform(colliderPose(r, position, rotation));
      bt->dynamics.updateSingleAabb(r.object.get());
      wakeAround(*r.object);
      r.lastPosition = position;
      r.lastRotation = rotation;
    }
    return false;
  }

  void syncTransforms() {
    for (size_t i = 0; i < bodies.size(); ++i) syncBody(*bodies[i]);
    // A record placed anew leaves its slot to another one (and goes to the end): look again.
    for (size_t i = 0; i < standalone.size();) {
      if (!syncCollider(*standalone[i])) ++i;
    }
    freshBodies.clear();
    freshColliders.clear();
  }

  // Before a query: what entered the world since the last sync is taken as it is now, so that
  // a collider made and then set up by code is found as set up.
  void syncFresh() {
    for (size_t i = 0; i < freshBodies.size(); ++i) syncBody(*freshBodies[i]);
    for (size_t i = 0; i < freshColliders.size(); ++i) syncCollider(*freshColliders[i]);
  }

  // A pair seen in this step: in contact already, or beginning when close enough.
  void consider(uint64_t key, const ColliderRecord& a, const ColliderRecord& b, float distance) {
    if (touching.contains(key)) {
      nextTouching.insert(key);
      return;
    }
    if (distance > kBeginDistance || nextTouching.contains(key)) return;
    nextTouching.insert(key);
    const bool aFirst = a.id < b.id;  // the collider that entered the world first hears first
    began.push_back({key, aFirst ? a.collider : b.collider, aFirst ? b.collider : a.collider,
                     a.params.trigger || b.params.trigger});
  }

  void collectContacts() {
    const int manifolds = bt->dispatcher.getNumManifolds();
    nextTouching.reset(static_cast<size_t>(manifolds));
    began.clear();
    for (int i = 0; i < manifolds; ++i) {
      const btPersistentManifold* m = bt->dispatcher.getManifoldByIndexInternal(i);
      const int points = m->getNumContacts();
      if (points == 0) continue;
      const btCollisionObject* a = m->getBody0();
      const btCollisionObject* b = m->getBody1();
      const int idA = a->getUserIndex();
      const int idB = b->getUserIndex();
      if (idA > 0 && idB > 0) {  // one collider each side: most pairs end here
        const uint64_t key = pairKey(static_cast<uint32_t>(idA), static_cast<uint32_t>(idB));
        if (touching.contains(key)) {
          nextTouching.insert(key);
          continue;
        }
        float distance = m->getContactPoint(0).getDistance();
        for (int j = 1; j < points; ++j) {
          distance = std::min(distance, m->getContactPoint(j).getDistance());
        }
        const Node* na = nodeOf(a);
        const Node* nb = nodeOf(b);
        if (na == nullptr || nb == nullptr) continue;  // not ours (added through bullet())
        const ColliderRecord* ra = colliderOf(*na, -1);
        const ColliderRecord* rb = colliderOf(*nb, -1);
        if (ra && rb) consider(key, *ra, *rb, distance);
        continue;
      }
      const Node* na = nodeOf(a);  // a compound body: the colliders by contact point
      const Node* nb = nodeOf(b);
      if (na == nullptr || nb == nullptr) continue;
      for (int j = 0; j < points; ++j) {
        const btManifoldPoint& p = m->getContactPoint(j);
        const ColliderRecord* ra = colliderOf(*na, p.m_index0);
        const ColliderRecord* rb = colliderOf(*nb, p.m_index1);
        if (ra && rb && ra != rb) consider(pairKey(ra->id, rb->id), *ra, *rb, p.getDistance());
      }
    }
    touching.swap(nextTouching);
    std::sort(began.begin(), began.end(),
              [](const Began& x, const Began& y) { return x.key < y.key; });
  }

  int writeBack() {
    int awake = 0;
    for (size_t i = 0; i < bodies.size(); ++i) {
      BodyRecord& b = *bodies[i];
      if (!b.inWorld || b.kinematic) continue;
      btRigidBody& body = *b.body;
      // A body that fell asleep in this step moved in it: write it once more.
      const bool active = body.isActive();
      if (!active && !b.wasAwake) continue;
      b.wasAwake = active;
      awake += active ? 1 : 0;
      const btTransform& t = body.getWorldTransform();
      SceneObject& o = *b.object;
      o.setPositionAndRotation(toGlm(t.getOrigin()), toGlm(t.getRotation()));
      worldPose(o, b.lastPosition, b.lastRotation);
      for (ColliderRecord* f : b.followers) pushFollower(*f);
    }
    return awake;
  }

  void raiseBegan() {
    std::vector<Began> batch;
    batch.swap(began);
    for (const Began& e : batch) {
      Collider* a = e.a.get();
      Collider* b = e.b.get();
      if (a == nullptr || b == nullptr || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) {
        continue;
      }
      if (e.trigger) {
        world.raiseTriggerEnter(a->sceneObject(), b->sceneObject());
      } else {
        world.raiseCollisionEnter(a->sceneObject(), b->sceneObject());
      }
    }
    batch.clear();
    if (began.empty()) began.swap(batch);  // keep the capacity
  }

  void step(float dt) {
    if (!bt) return;  // nothing has entered the world yet
    const auto t0 = Clock::now();
    syncTransforms();
    const auto t1 = Clock::now();
    bt->dynamics.stepSimulation(dt, 0, dt);
    const auto t2 = Clock::now();
    collectContacts();
    const auto t3 = Clock::now();
    stats.awakeBodies = writeBack();
    const auto t4 = Clock::now();
    stats.began = static_cast<int>(began.size());
    stats.contacts = static_cast<int>(touching.size());
    raiseBegan();
    const auto t5 = Clock::now();
    stats.syncSeconds = secondsBetween(t0, t1);
    stats.simulateSeconds = secondsBetween(t1, t2);
    stats.contactSeconds = secondsBetween(t2, t3);
    stats.writeBackSeconds = secondsBetween(t3, t4);
    stats.eventSeconds = secondsBetween(t4, t5);
  }

  // --- queries

  std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                    LayerMask mask, TriggerQuery triggers) {
    const float length = glm::length(direction);
    if (!bt || !(length > 1e-12f) || !(maxDistance > 0.0f) || !finite(origin) ||
        !finite(direction)) {
      return std::nullopt;
    }
    syncFresh();
    const glm::vec3 unit = direction / length;
    const float reach = std::min(maxDistance, kMaxRayDistance);
    const btVector3 from = toBt(origin);
    RayCast cast(from, toBt(unit), reach, mask, triggers == TriggerQuery::Ignore);
    bt->broadphase.rayTest(from, toBt(origin + unit * reach), cast);
    if (cast.hit == nullptr) return std::nullopt;
    RaycastHit hit;
    hit.collider = cast.hit->collider;
    hit.object = &cast.hit->collider->sceneObject();
    hit.distance = cast.distance;
    hit.point = origin + unit * cast.distance;
    hit.normal = toGlm(cast.normal);
    return hit;
  }

  std::vector<Collider*> overlapSphere(glm::vec3 centre, float radius, LayerMask mask,
                                       TriggerQuery triggers) {
    std::vector<Collider*> out;
    if (!bt || !(radius >= 0.0f) || !finite(centre) || !std::isfinite(radius)) return out;
    syncFresh();
    const bool ignoreTriggers = triggers == TriggerQuery::Ignore;
    const btVector3 c = toBt(centre);
    const btVector3 extent(radius, radius, radius);
    candidates.clear();
    CollectProxies collect(candidates);
    bt->broadphase.aabbTest(c - extent, c + extent, collect);
    found.clear();
    for (const btCollisionObject* object : candidates) {
      const Node* node = nodeOf(object);
      if (node == nullptr || !passes(*node, mask, ignoreTriggers)) continue;
      const btTransform& t = object->getWorldTransform();
      if (node->collider) {
        const ColliderRecord& r = *node->collider;
        if (sphereOverlaps(r.kind, r.geometry, t, c, radius)) found.emplace_back(r.id, r.collider);
        continue;
      }
      for (const ColliderRecord* part : node->body->parts) {
        btTransform partPose = t;
        partPose.setOrigin(t(toBt(part->geometry.offset)));
        if (sphereOverlaps(part->kind, part->geometry, partPose, c, radius)) {
          found.emplace_back(part->id, part->collider);
        }
      }
    }
    if (found.size() > 1) std::sort(found.begin(), found.end());
    out.reserve(found.size());
    for (const auto& [id, collider] : found) out.push_back(collider);
    return out;
  }
};

// --- PhysicsWorld

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {
  for (RigidBody* body : world.findAll<RigidBody>(true)) {
    if (body->isActiveAndEnabled()) bodyChanged(*body);
  }
  for (Collider* collider : world.findAll<Collider>(true)) {
    if (collider->isActiveAndEnabled()) add(*collider);
  }
}

PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const {
  return impl_->gravity;
}

void PhysicsWorld::setGravity(glm::vec3 g) {
  impl_->gravity = g;
  if (impl_->bt) impl_->bt->dynamics.setGravity(toBt(g));
  for (const auto& body : impl_->bodies) {
    if (body->inWorld && !body->kinematic) body->body->activate(true);
  }
}

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction,
                                                float maxDistance, LayerMask mask,
                                                TriggerQuery triggers) {
  return impl_->raycast(origin, direction, maxDistance, mask, triggers);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(glm::vec3 centre, float radius,
                                                   LayerMask mask, TriggerQuery triggers) {
  return impl_->overlapSphere(centre, radius, mask, triggers);
}

void PhysicsWorld::physicsStep(float dt) {
  if (dt > 0.0f) impl_->step(dt);
}

void PhysicsWorld::syncTransforms() {
  impl_->syncTransforms();
}

const PhysicsStats& PhysicsWorld::stats() const {
  impl_->stats.colliders = static_cast<int>(impl_->colliders.size());
  impl_->stats.bodies = static_cast<int>(impl_->bodies.size());
  return impl_->stats;
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() {
  return impl_->bullet().dynamics;
}

void PhysicsWorld::add(Collider& collider) {
  if (Access::record(collider) || !collider.isActiveAndEnabled()) return;
  auto record = std::make_unique<ColliderRecord>();
  ColliderRecord& r = *record;
  r.collider = &collider;
  r.id = impl_->nextId++;
  r.kind = shapeKindOf(collider);
  r.slot = impl_->colliders.size();
  Access::setRecord(collider, &r);
  impl_->bullet();
  impl_->colliders.push_back(std::move(record));
  impl_->freshColliders.push_back(&r);
  impl_->place(r, true);
}

void PhysicsWorld::remove(Collider& collider) {
  ColliderRecord* r = Access::record(collider);
  if (r == nullptr) return;
  impl_->unplace(*r, true);
  impl_->freeRecord(*r);
}

void PhysicsWorld::bodyChanged(RigidBody& body) {
  BodyRecord* b = Access::record(body);
  if (!body.isActiveAndEnabled()) {
    if (b) impl_->destroyBody(*b);
  } else if (b == nullptr) {
    impl_->createBody(body);
  } else {
    impl_->rebuildBody(*b);
  }
}

}  // namespace engine
