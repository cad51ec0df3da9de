// Bullet's world, the queries and the PhysicsWorld calls.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kMaxRayDistance = 1e6f;

// A layer outside 0 to 31 gives no bit, so no mask finds the object; shifting by such a number
// would be undefined.
LayerMask layerBit(const SceneObject& object) {
  const int layer = object.layer();
  return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}

// Asked once per Bullet object, so the parts of one body share the answer.
bool passes(const Node& node, LayerMask mask, bool ignoreTriggers) {
  return (mask & layerBit(*node.object)) != 0 && !(ignoreTriggers && node.trigger);
}

bool finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Where a part of a compound body stands, the body standing at t.
btTransform partPose(const btTransform& t, const ColliderRecord& part) {
  btTransform p = t;
  // The part keeps the body's rotation; its offset is turned with the body. An unrotated body at
  // (5, 0, 0) puts an offset of (0, 1, 0) at (5, 1, 0).
  p.setOrigin(t(toBt(part.geometry.offset)));
  return p;
}

// The nearest exact hit among the colliders whose bounds the ray crosses (Bullet's broadphase
// finds those; its own narrow ray tests report hits up to about 10 cm off round shapes).
struct RayCast final : btBroadphaseRayCallback {
  // Fills the base class fields that Bullet's broadphase reads to walk its tree. unit must have
  // length 1, so that reach and the hit distances are in world units.
  RayCast(const btVector3& from, const btVector3& unit, float reach, LayerMask m, bool ignore)
      : origin(from), direction(unit), maxDistance(reach), mask(m), ignoreTriggers(ignore) {
    for (int i = 0; i < 3; ++i) {
      // A zero component gets a huge inverse in place of a division by zero.
      m_rayDirectionInverse[i] = unit[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / unit[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    m_lambda_max = reach;
  }
  btVector3 origin, direction;
  float maxDistance;
  LayerMask mask;
  bool ignoreTriggers;
  // Null until something is hit; distance and normal mean nothing before that.
  const ColliderRecord* hit = nullptr;
  float distance = 0.0f;
  btVector3 normal{0, 0, 0};

  void test(const ColliderRecord& r, const btTransform& t) {
    float d = 0.0f;
    btVector3 n;
    // At equal distances the collider that entered the world first wins, so the answer does not
    // hang on the order in which the broadphase reports candidates.
    if (rayHits(r.kind, r.geometry, t, origin, direction, maxDistance, d, n) &&
        (hit == nullptr || d < distance || (d == distance && r.id < hit->id))) {
      hit = &r;
      distance = d;
      normal = n;
    }
  }
  // Candidates do not come sorted by distance, so a hit does not end the search. Objects without a
  // Node have no collider to report and are passed over.
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Node* node = nodeOf(object);
    if (node == nullptr || !passes(*node, mask, ignoreTriggers)) return true;
    const btTransform& t = object->getWorldTransform();
    if (node->collider) {
      test(*node->collider, t);
    } else {
      // The ray crossed the bounds of the whole body, which says nothing about a single part, so
      // the parts are tested one by one.
      for (const ColliderRecord* part : node->body->parts) test(*part, partPose(t, *part));
    }
    return true;
  }
};

// Only gathers candidates; the exact tests follow once the tree walk is over. It appends to the
// caller's vector, which must be cleared beforehand and outlive it.
struct CollectProxies final : btBroadphaseAabbCallback {
  explicit CollectProxies(std::vector<const btCollisionObject*>& out) : found(out) {}
  std::vector<const btCollisionObject*>& found;
  bool process(const btBroadphaseProxy* proxy) override {
    found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const Node* a = nodeOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
  const Node* b = nodeOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
  if (a == nullptr || b == nullptr) {  // objects added through bullet(): Bullet's own rule
    return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
           (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
  }
  // Without the null check, two nodes that have no owner would pass for one body.
  if (a->owner != nullptr && a->owner == b->owner) return false;
  // Must come before the solid rule: a kinematic body counts for a trigger, but does not make a
  // solid pair. A kinematic body thus meets a static trigger, yet passes a static wall unreported.
  if (a->trigger || b->trigger) return a->hasBody || b->hasBody;
  return a->dynamic || b->dynamic;
}

// --- Impl: Bullet's world

PhysicsWorld::Impl::~Impl() {
  // The components may be gone already (the World frees them first): touch only Bullet.
  if (bt) {
    // Bullet's world holds plain pointers to these objects, so they are taken out before the
    // records that own them are freed.
    for (auto& body : bodies) {
      if (body->inWorld) bt->dynamics.removeRigidBody(body->body.get());
    }
    for (auto& record : colliders) {
      // A collider without a Bullet object of its own has nothing to take out.
      if (record->object) bt->dynamics.removeCollisionObject(record->object.get());
    }
  }
  bodies.clear();
  colliders.clear();
}

// Makes Bullet's world on first use; until then bt is null, which the queries and step() check
// for. The filter is set before an object can be added, so no pair is formed under Bullet's
// default rule.
BulletParts& PhysicsWorld::Impl::bullet() {
  if (!bt) {
    bt = std::make_unique<BulletParts>();
    bt->dynamics.setGravity(toBt(gravity));
    bt->dynamics.getPairCache()->setOverlapFilterCallback(&bt->filter);
    // Sleeping bodies and static colliders keep their bounds; we update them as we move them.
    bt->dynamics.setForceUpdateAllAabbs(false);
    // The broadphase keeps a moving object's bounds stretched half its size ahead, so a
    // walking enemy is re-inserted in its tree every few steps rather than every step.
    bt->broadphase.setVelocityPrediction(1.0f);
  }
  return *bt;
}

// --- Impl: queries

std::optional<RaycastHit> PhysicsWorld::Impl::raycast(glm::vec3 origin, glm::vec3 direction,
                                                      float maxDistance, LayerMask mask,
                                                      TriggerQuery triggers) {
  const float length = glm::length(direction);
  // The comparisons are negated so that NaN fails them too: !(NaN > 0) is true, whereas NaN <= 0
  // would let it through.
  if (!bt || !(length > 1e-12f) || !(maxDistance > 0.0f) || !finite(origin) || !finite(direction)) {
    return std::nullopt;
  }
  // Has to run before the broadphase is asked, because it may move or replace colliders.
  syncFresh();
  const glm::vec3 unit = direction / length;
  // An infinite maxDistance becomes a finite reach here, which keeps the end point of the ray
  // finite.
  const float reach = std::min(maxDistance, kMaxRayDistance);
  const btVector3 from = toBt(origin);
  RayCast cast(from, toBt(unit), reach, mask, triggers == TriggerQuery::Ignore);
  bt->broadphase.rayTest(from, toBt(origin + unit * reach), cast);
  if (cast.hit == nullptr) return std::nullopt;
  RaycastHit hit;
  hit.collider = cast.hit->collider;
  hit.object = &cast.hit->collider->sceneObject();
  hit.distance = cast.distance;
  // Measured along the unit vector: from (0, 5, 0) with direction (0, -2, 0) onto a plane at
  // height 0, the distance is 5 and the point (0, 0, 0).
  hit.point = origin + unit * cast.distance;
  hit.normal = toGlm(cast.normal);
  return hit;
}

// Adds to found the colliders of the Bullet object that the sphere touches.
void PhysicsWorld::Impl::overlapObject(const btCollisionObject& object, const Node& node,
                                       const btVector3& centre, float radius) {
  const btTransform& t = object.getWorldTransform();
  if (node.collider) {
    const ColliderRecord& r = *node.collider;
    // The id goes first in the pair, as overlapSphere() sorts by it.
    if (sphereOverlaps(r.kind, r.geometry, t, centre, radius)) found.emplace_back(r.id, r.collider);
    return;
  }
  for (const ColliderRecord* part : node.body->parts) {
    if (sphereOverlaps(part->kind, part->geometry, partPose(t, *part), centre, radius)) {
      found.emplace_back(part->id, part->collider);
    }
  }
}

std::vector<Collider*> PhysicsWorld::Impl::overlapSphere(glm::vec3 centre, float radius,
                                                         LayerMask mask, TriggerQuery triggers) {
  std::vector<Collider*> out;
  // Radius 0 is allowed and tests a single point. The negated comparison turns away negative
  // values and NaN, isfinite an infinite radius.
  if (!bt || !(radius >= 0.0f) || !finite(centre) || !std::isfinite(radius)) return out;
  syncFresh();
  const bool ignoreTriggers = triggers == TriggerQuery::Ignore;
  const btVector3 c = toBt(centre);
  const btVector3 extent(radius, radius, radius);
  // candidates and found are members that keep their memory between calls, so both are emptied
  // before use; the caller gets a vector of its own.
  candidates.clear();
  CollectProxies collect(candidates);
  bt->broadphase.aabbTest(c - extent, c + extent, collect);
  found.clear();
  for (const btCollisionObject* object : candidates) {
    const Node* node = nodeOf(object);
    if (node != nullptr && passes(*node, mask, ignoreTriggers)) {
      overlapObject(*object, *node, c, radius);
    }
  }
  // add() hands out rising ids, so sorting the pairs gives the order in which the colliders
  // entered the world.
  if (found.size() > 1) std::sort(found.begin(), found.end());
  out.reserve(found.size());
  for (const auto& [id, collider] : found) out.push_back(collider);
  return out;
}

// --- PhysicsWorld

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(world)) {
  for (RigidBody* body : world.findAll<RigidBody>(true)) {
    if (body->isActiveAndEnabled()) bodyChanged(*body);
  }
  for (Collider* collider : world.findAll<Collider>(true)) {
    if (collider->isActiveAndEnabled()) add(*collider);
  }
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const {
  return impl_->gravity;
}

void PhysicsWorld::setGravity(glm::vec3 g) {
  // Stored as well as passed on: when Bullet's world does not exist yet, bullet() applies this
  // value on making it.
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

std::vector<Collider*> PhysicsWorld::overlapSphere(glm::vec3 centre, float radius, LayerMask mask,
                                                   TriggerQuery triggers) {
  return impl_->overlapSphere(centre, radius, mask, triggers);
}

void PhysicsWorld::physicsStep(float dt) {
  // A zero, negative or NaN dt leaves the world and the stats of the last step untouched.
  if (dt > 0.0f) impl_->step(dt);
}

void PhysicsWorld::syncTransforms() {
  impl_->syncTransforms();
}

// The two counts are taken at the call, the other numbers are those of the last step. The
// reference shows later steps too; copy it to compare.
const PhysicsStats& PhysicsWorld::stats() const {
  impl_->stats.colliders = static_cast<int>(impl_->colliders.size());
  impl_->stats.bodies = static_cast<int>(impl_->bodies.size());
  return impl_->stats;
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() {
  return impl_->bullet().dynamics;
}

// Does nothing for a collider that is already registered or not enabled, so repeated calls do no
// harm.
void PhysicsWorld::add(Collider& collider) {
  if (Access::record(collider) || !collider.isActiveAndEnabled()) return;
  auto record = std::make_unique<ColliderRecord>();
  ColliderRecord& r = *record;
  r.collider = &collider;
  r.id = impl_->nextId++;
  r.kind = shapeKindOf(collider);
  // The slot is the record's index in colliders, so it is read before the push_back. r stays valid
  // after the move, since only the owning pointer moves.
  r.slot = impl_->colliders.size();
  Access::setRecord(collider, &r);
  impl_->bullet();
  impl_->colliders.push_back(std::move(record));
  // Until the next syncTransforms(), queries sync this collider first, so fields set after this
  // call still count.
  impl_->freshColliders.push_back(&r);
  impl_->place(r, true);
}

void PhysicsWorld::remove(Collider& collider) {
  ColliderRecord* r = Access::record(collider);
  if (r == nullptr) return;
  // Taken out of the world first, while the record still exists; r must not be used after
  // freeRecord().
  impl_->unplace(*r, true);
  impl_->freeRecord(*r);
}

// Brings the record in line with the component: a disabled body loses its record if it has one, an
// enabled one gets a record or has its body rebuilt.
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
