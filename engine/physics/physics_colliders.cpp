// Where colliders go: static objects, followers of a body, or parts of a body's shape.
#include <algorithm>

#include "engine/physics/physics_world_impl.h"

namespace engine {

using namespace physics_detail;

namespace {

struct WakeBodies final : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (auto* body = btRigidBody::upcast(object); body && !body->isStaticOrKinematicObject()) {
      body->activate(true);
    }
    return true;
  }
};

// A solid box on the body's own object becomes a Part; make it a trigger, or put it on a child
// object, and it becomes a Follower.
Role roleOf(const ColliderRecord& r, const BodyRecord* body, const SceneObject& o) {
  if (body == nullptr) return Role::Static;
  return body->object == &o && !r.params.trigger && r.kind != ShapeKind::Plane ? Role::Part
                                                                               : Role::Follower;
}

// A Part gets a node too, but Bullet reaches it through its body's node; only static and follower
// objects point at this one.
Node nodeFor(ColliderRecord& r, SceneObject& o, BodyRecord* body) {
  Node node;
  node.object = &o;
  node.owner = body;
  node.collider = &r;
  node.trigger = r.params.trigger;
  node.hasBody = body != nullptr;
  return node;
}

int noResponse(const ColliderRecord& r) {
  return r.params.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
}

}  // namespace

// The record test skips a second RigidBody on the same object, which createBody leaves without
// one.
RigidBody* PhysicsWorld::Impl::enabledBodyOn(const SceneObject& object) {
  for (const auto& c : object.components()) {
    auto* rb = dynamic_cast<RigidBody*>(c.get());
    if (rb && Access::record(*rb) && rb->isActiveAndEnabled()) return rb;
  }
  return nullptr;
}

BodyRecord* PhysicsWorld::Impl::bodyFor(const SceneObject& object) {
  for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
    if (RigidBody* rb = enabledBodyOn(*o)) return Access::record(*rb);
  }
  return nullptr;
}

// Wakes the dynamic bodies whose boxes overlap the object's, so that none sleeps on after its
// support appears or goes. It needs the object's broadphase proxy: call it after adding the object
// and before removing it, or it does nothing.
void PhysicsWorld::Impl::wakeAround(const btCollisionObject& object) {
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (proxy == nullptr) return;
  WakeBodies wake;
  bt->broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, wake);
}

// Builds the record's shape and puts it into Bullet by its role. A part joins its body's
// shape at once when rebuild, or at the caller's rebuildBody.
void PhysicsWorld::Impl::place(ColliderRecord& r, bool rebuild) {
  SceneObject& o = r.collider->sceneObject();
  const glm::vec3 position = o.position();
  const glm::quat rotation = o.rotation();
  r.params = readParams(*r.collider, r.kind, o.lossyScale());
  // Assigning frees an earlier shape, so the record must be unplaced first, or a Bullet object
  // would point at freed memory. The params must be read by now: the shape, the role and the
  // trigger flags all come from them.
  r.shape = buildShape(r.kind, r.params, r.geometry);
  BodyRecord* body = bodyFor(o);
  r.body = body;
  r.role = roleOf(r, body, o);
  r.node = nodeFor(r, o, body);
  r.lastPosition = position;
  r.lastRotation = rotation;
  r.lineage = lineageOf(o);
  r.placed = true;
  switch (r.role) {
    case Role::Static:
      placeStatic(r, position, rotation);
      break;
    case Role::Follower:
      placeFollower(r, position, rotation);
      break;
    case Role::Part:
      body->parts.push_back(&r);
      // createBody passes false to place several parts and then rebuild the body once.
      if (rebuild) rebuildBody(*body);
      break;
  }
}

void PhysicsWorld::Impl::placeStatic(ColliderRecord& r, glm::vec3 position, glm::quat rotation) {
  r.object = std::make_unique<btCollisionObject>();
  r.object->setCollisionShape(r.shape.get());
  r.object->setWorldTransform(colliderPose(r, position, rotation));
  r.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | noResponse(r));
  r.object->setUserPointer(&r.node);
  r.object->setUserIndex(static_cast<int>(r.id));
  addStandalone(r);
  // The mask is every group but static, so two static objects are never paired.
  bt->dynamics.addCollisionObject(r.object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  r.object->setActivationState(ISLAND_SLEEPING);  // as Bullet does for static bodies
  wakeAround(*r.object);
}

void PhysicsWorld::Impl::placeFollower(ColliderRecord& r, glm::vec3 position, glm::quat rotation) {
  auto follower = std::make_unique<btRigidBody>(0.0f, nullptr, r.shape.get());
  // Zero mass makes Bullet mark the new body static; that flag is swapped for the kinematic one.
  follower->setCollisionFlags(
      (follower->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
      btCollisionObject::CF_KINEMATIC_OBJECT | noResponse(r));
  follower->forceActivationState(DISABLE_DEACTIVATION);
  const btTransform t = colliderPose(r, position, rotation);
  follower->setWorldTransform(t);
  // Both poses start equal, so the first velocity worked out from them has no jump from the
  // origin.
  follower->setInterpolationWorldTransform(t);
  follower->setUserPointer(&r.node);
  follower->setUserIndex(static_cast<int>(r.id));
  bt->dynamics.addRigidBody(follower.get());
  r.object = std::move(follower);
  addStandalone(r);
  r.body->followers.push_back(&r);
  poses[r.body->slot].followers = true;
}

void PhysicsWorld::Impl::addStandalone(ColliderRecord& r) {
  r.standaloneSlot = standalone.size();
  standalone.push_back(&r);
}

void PhysicsWorld::Impl::removeObject(ColliderRecord& r) {
  bt->dynamics.removeCollisionObject(r.object.get());
  r.object.reset();
  // The last entry fills the gap: with 4 entries, removing slot 1 moves entry 3 there and sets its
  // standaloneSlot to 1.
  const size_t slot = r.standaloneSlot;
  if (slot + 1 != standalone.size()) {
    standalone[slot] = standalone.back();
    standalone[slot]->standaloneSlot = slot;
  }
  standalone.pop_back();
}

// Takes the record out of Bullet; the record and its shape stay.
void PhysicsWorld::Impl::unplace(ColliderRecord& r, bool rebuild) {
  if (!r.placed) return;
  if (r.object) {
    wakeAround(*r.object);
    removeObject(r);
  }
  if (r.role == Role::Follower) {
    std::erase(r.body->followers, &r);
    poses[r.body->slot].followers = !r.body->followers.empty();
  }
  if (r.role == Role::Part) {
    std::erase(r.body->parts, &r);
    // With rebuild false, the body's Bullet shape still holds this part until the caller rebuilds
    // it.
    if (rebuild) rebuildBody(*r.body);
  }
  markUnplaced(r);
}

// Unplacing comes first because it works from the old role and body, which place overwrites.
void PhysicsWorld::Impl::replace(ColliderRecord& r) {
  unplace(r, true);
  place(r, true);
}

// Expects an unplaced record: standalone, parts and followers are not searched here and would keep
// a pointer to it.
void PhysicsWorld::Impl::freeRecord(ColliderRecord& r) {
  Access::setRecord(*r.collider, nullptr);
  std::erase(freshColliders, &r);
  const size_t slot = r.slot;
  if (slot + 1 != colliders.size()) {
    std::swap(colliders[slot], colliders.back());
    colliders[slot]->slot = slot;
  }
  colliders.pop_back();
}

}  // namespace engine
