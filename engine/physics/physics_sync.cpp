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

}  // namespace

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
  glm::vec3 position;
  glm::quat rotation;
  if (!moved(*b.object, b.lastPosition, b.lastRotation, position, rotation)) return;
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
void PhysicsWorld::Impl::syncFresh() {
  for (size_t i = 0; i < freshBodies.size(); ++i) syncBody(*freshBodies[i]);
  for (size_t i = 0; i < freshColliders.size(); ++i) syncCollider(*freshColliders[i]);
}

int PhysicsWorld::Impl::writeBack() {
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
