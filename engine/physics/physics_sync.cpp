// The step, and the sync both ways: what game code changed goes to Bullet before the step,
// the poses of the moving bodies come back to their objects after it.
#include <algorithm>
#include <chrono>

#include "engine/physics/physics_world_impl.h"

namespace engine {

using namespace physics_detail;

namespace {

using Clock = std::chrono::steady_clock;
double secondsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// Whether the RigidBody's fields differ from those the Bullet body was built from.
bool fieldsChanged(const BodyRecord& b) {
  const RigidBody& rb = *b.rigidBody;
  return std::max(rb.mass, kMinMass) != b.mass || rb.useGravity != b.useGravity ||
         rb.drag != b.drag || rb.angularDrag != b.angularDrag ||
         rb.freezeRotation != b.freezeRotation;
}

// The object's world pose, when it moved from the last one pushed.
bool moved(const SceneObject& o, glm::vec3 lastPosition, glm::quat lastRotation,
           glm::vec3& position, glm::quat& rotation) {
  worldPose(o, position, rotation);
  return !(position == lastPosition && rotation == lastRotation);
}

// Bullet keeps a body's activation state to itself: where it lies, to fetch it ahead.
struct ActivationState : btCollisionObject {
  static const int* of(const btCollisionObject& o) {
    return &(o.*(&ActivationState::m_activationState1));
  }
};

// The walks over the bodies fetch what they read of a body a few bodies ahead, as the records,
// Bullet's bodies and the objects lie anywhere in memory. (The helpers are always inlined: GCC
// takes a function that only prefetches for one without effects and drops its calls.)
constexpr size_t kAhead = 8;

// What the write-back reads of a body: its activation state; and, unless it slept at the last
// write-back (and most likely sleeps on), its Bullet pose and its object.
[[gnu::always_inline]] inline void prefetchPull(const BodyPose& p) {
  if (p.dynamic == nullptr) return;
  __builtin_prefetch(ActivationState::of(*p.dynamic));
  if (!p.wasAwake) return;
  const auto* transform = reinterpret_cast<const char*>(&p.dynamic->getWorldTransform());
  __builtin_prefetch(transform);
  __builtin_prefetch(transform + sizeof(btTransform) - 1);
  p.object->prefetchTransform();
}

// What syncBody reads of a body, in the order each step needs the one before it in the cache:
// the record and the object; the RigidBody's fields and the list of parts; the parts' records;
// their colliders' fields.
[[gnu::always_inline]] inline void prefetchPush(const BodyPose& p) {
  __builtin_prefetch(p.record);
  __builtin_prefetch(&p.record->inWorld);
  p.object->prefetchTransform();
}
[[gnu::always_inline]] inline void prefetchPushFields(const BodyRecord& b) {
  __builtin_prefetch(&b.rigidBody->mass);
  __builtin_prefetch(b.parts.data());
}
[[gnu::always_inline]] inline void prefetchParts(const BodyRecord& b) {
  for (const ColliderRecord* part : b.parts) {
    __builtin_prefetch(&part->collider);
    __builtin_prefetch(&part->params);
  }
}
[[gnu::always_inline]] inline void prefetchPartFields(const BodyRecord& b) {
  for (const ColliderRecord* part : b.parts) {
    const auto* fields = reinterpret_cast<const char*>(&part->collider->isTrigger);
    __builtin_prefetch(fields);
    __builtin_prefetch(fields + 63);
  }
}

// A root object takes Bullet's pose as its own fields, which is what setPositionAndRotation does
// for it, without reading the object back.
[[gnu::always_inline]] inline void writeRootPose(const btTransform& t, SceneObject& o,
                                                 BodyPose& p) {
  o.setLocalPose(toGlm(t.getOrigin()), toGlm(t.getRotation()));
  p.lastPosition = o.localPosition();
  p.lastRotation = o.localRotation();
}

}  // namespace

void DynamicsWorld::updateAabbs() {
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* object = m_collisionObjects[i];
    const bool synced = object->isKinematicObject() && nodeOf(object) != nullptr;
    if (m_forceUpdateAllAabbs || (object->isActive() && !synced)) updateSingleAabb(object);
  }
}

void PhysicsWorld::Impl::pushFollower(ColliderRecord& r) {
  glm::vec3 position;
  glm::quat rotation;
  if (!moved(r.collider->sceneObject(), r.lastPosition, r.lastRotation, position, rotation)) {
    return;
  }
  r.object->setWorldTransform(colliderPose(r, position, rotation));
  bt->dynamics.updateSingleAabb(r.object.get());
  r.lastPosition = position;
  r.lastRotation = rotation;
}

// Rebuilds the parts whose fields or scale changed.
void PhysicsWorld::Impl::syncParts(BodyRecord& b) {
  if (b.parts.empty()) return;
  const glm::vec3 scale = b.object->lossyScale();
  const auto changed = [scale](const ColliderRecord* part) {
    return readParams(*part->collider, part->kind, scale) != part->params;
  };
  if (std::none_of(b.parts.begin(), b.parts.end(), changed)) return;
  const std::vector<ColliderRecord*> parts = b.parts;  // replace reorders b.parts
  for (ColliderRecord* part : parts) {
    if (changed(part)) replace(*part);
  }
}

// Pushes what game code changed on one body: its fields, its colliders' fields and scale,
// its pose.
void PhysicsWorld::Impl::syncBody(BodyRecord& b) {
  if (!b.inWorld) return;
  if (fieldsChanged(b)) rebuildBody(b);
  syncParts(b);
  BodyPose& last = poses[b.slot];
  glm::vec3 position;
  glm::quat rotation;
  if (!moved(*b.object, last.lastPosition, last.lastRotation, position, rotation)) return;
  btRigidBody& body = *b.body;
  const btTransform t = pose(position, rotation);
  body.setWorldTransform(t);
  if (!b.kinematic) {  // a teleport keeps the velocity; kinematic bodies get theirs from it
    body.setInterpolationWorldTransform(t);
    body.activate(true);
  }
  bt->dynamics.updateSingleAabb(&body);
  last.lastPosition = position;
  last.lastRotation = rotation;
}

// A static collider moved: the bodies around where it was and where it is wake.
void PhysicsWorld::Impl::moveStatic(ColliderRecord& r) {
  glm::vec3 position;
  glm::quat rotation;
  if (!moved(r.collider->sceneObject(), r.lastPosition, r.lastRotation, position, rotation)) {
    return;
  }
  wakeAround(*r.object);
  r.object->setWorldTransform(colliderPose(r, position, rotation));
  bt->dynamics.updateSingleAabb(r.object.get());
  wakeAround(*r.object);
  r.lastPosition = position;
  r.lastRotation = rotation;
}

// Pushes what game code changed on one collider: its parent, fields and scale, its pose.
// Returns whether it was placed anew.
bool PhysicsWorld::Impl::syncCollider(ColliderRecord& r) {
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
    moveStatic(r);
  }
  return false;
}

void PhysicsWorld::Impl::syncTransforms() {
  for (size_t i = 0; i < bodies.size(); ++i) {
    const size_t n = bodies.size();
    if (i + kAhead < n) prefetchPush(poses[i + kAhead]);
    if (i + kAhead / 2 < n) prefetchPushFields(*bodies[i + kAhead / 2]);
    if (i + 2 < n) prefetchParts(*bodies[i + 2]);
    if (i + 1 < n) prefetchPartFields(*bodies[i + 1]);
    syncBody(*bodies[i]);
  }
  // A record placed anew leaves its slot to another one (and goes to the end): look again.
  for (size_t i = 0; i < standalone.size();) {
    if (!syncCollider(*standalone[i])) ++i;
  }
  freshBodies.clear();
  freshColliders.clear();
}

// Before a query: what entered the world since the last sync is taken as it is now, so that
// a collider made and then set up by code is found as set up.
void PhysicsWorld::Impl::syncFresh() {
  for (size_t i = 0; i < freshBodies.size(); ++i) syncBody(*freshBodies[i]);
  for (size_t i = 0; i < freshColliders.size(); ++i) syncCollider(*freshColliders[i]);
}

// Bullet's pose of the body to its object, and to the body's followers.
void PhysicsWorld::Impl::writeBack(BodyPose& p) {
  const btTransform& t = p.dynamic->getWorldTransform();
  SceneObject& o = *p.object;
  if (o.parent() == nullptr) {
    writeRootPose(t, o, p);
  } else {
    o.setPositionAndRotation(toGlm(t.getOrigin()), toGlm(t.getRotation()));
    worldPose(o, p.lastPosition, p.lastRotation);
  }
  if (p.followers) {
    for (ColliderRecord* f : p.record->followers) pushFollower(*f);
  }
}

// Only the awake dynamic bodies: the walk over their dense poses loads a sleeping body's
// activation state and nothing else. Bodies and objects a few places ahead are fetched while
// this one is written, as they lie anywhere in memory.
int PhysicsWorld::Impl::writeBack() {
  int awake = 0;
  const size_t n = poses.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) prefetchPull(poses[i + kAhead]);
    BodyPose& p = poses[i];
    if (p.dynamic == nullptr) continue;
    // A body that fell asleep in this step moved in it: write it once more.
    const bool active = p.dynamic->isActive();
    if (!active && !p.wasAwake) continue;
    p.wasAwake = active;
    awake += active ? 1 : 0;
    if (p.object->parent() == nullptr && !p.followers) {
      writeRootPose(p.dynamic->getWorldTransform(), *p.object, p);
    } else {
      writeBack(p);
    }
  }
  return awake;
}

void PhysicsWorld::Impl::step(float dt) {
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

}  // namespace engine
