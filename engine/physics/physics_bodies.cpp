// Bodies: their Bullet rigid bodies, compound shapes and fields, coming and going.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world_impl.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kSleepLinear = 0.1f;   // m/s: below this (and the angular one) for 2 s, a body
constexpr float kSleepAngular = 0.1f;  // rad/s  sleeps

// The RigidBody's fields, as the Bullet body is built from them.
void readFields(BodyRecord& b) {
  const RigidBody& rb = *b.rigidBody;
  b.kinematic = rb.isKinematic();
  b.mass = std::max(rb.mass, kMinMass);
  b.useGravity = rb.useGravity;
  b.drag = rb.drag;
  b.angularDrag = rb.angularDrag;
  b.freezeRotation = rb.freezeRotation;
}

void applyMass(const BodyRecord& b, btRigidBody& body, btCollisionShape& shape) {
  const int flags = body.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (b.kinematic) {
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    if (!b.parts.empty()) shape.calculateLocalInertia(b.mass, inertia);
    body.setMassProps(b.mass, inertia);
    body.setCollisionFlags(flags);
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
  }
}

void applyMotion(const BodyRecord& b, btRigidBody& body) {
  body.setDamping(1.0f - std::exp(-std::max(b.drag, 0.0f)),
                  1.0f - std::exp(-std::max(b.angularDrag, 0.0f)));
  body.setAngularFactor(b.freezeRotation ? 0.0f : 1.0f);
  const int flags = body.getFlags();
  body.setFlags(b.useGravity ? flags & ~BT_DISABLE_WORLD_GRAVITY
                             : flags | BT_DISABLE_WORLD_GRAVITY);
  if (!b.useGravity) body.setGravity(btVector3(0, 0, 0));
  body.updateInertiaTensor();
}

// Velocities and forces given to the RigidBody before it entered the world.
void applyPending(BodyRecord& b, RigidBody& rb) {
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

// A second body on the object, to take over from the one going.
RigidBody* otherBodyOn(const SceneObject& object, const RigidBody& going) {
  for (const auto& c : object.components()) {
    auto* other = dynamic_cast<RigidBody*>(c.get());
    if (other && other != &going && other->isActiveAndEnabled()) return other;
  }
  return nullptr;
}

}  // namespace

void PhysicsWorld::Impl::takeOut(BodyRecord& b) {
  if (!b.inWorld) return;
  wakeAround(*b.body);
  bt->dynamics.removeRigidBody(b.body.get());
  b.inWorld = false;
  poses[b.slot].dynamic = nullptr;
}

// The parts as one shape: the part itself when it sits at the origin, else a compound.
btCollisionShape* PhysicsWorld::Impl::buildBodyShape(BodyRecord& b) {
  if (b.parts.size() == 1 && b.parts[0]->geometry.offset == glm::vec3(0.0f)) {
    b.parts[0]->childIndex = -1;
    return b.parts[0]->shape.get();
  }
  if (b.parts.empty()) return &bt->emptyShape;
  b.compound =
      std::make_unique<btCompoundShape>(b.parts.size() > 8, static_cast<int>(b.parts.size()));
  for (size_t i = 0; i < b.parts.size(); ++i) {
    btTransform local;
    local.setIdentity();
    local.setOrigin(toBt(b.parts[i]->geometry.offset));
    b.compound->addChildShape(local, b.parts[i]->shape.get());
    b.parts[i]->childIndex = static_cast<int>(i);
  }
  return b.compound.get();
}

// Gives the Bullet body its shape (the parts) and fields, and puts it into the world unless
// its RigidBody is on its way out.
void PhysicsWorld::Impl::rebuildBody(BodyRecord& b) {
  btRigidBody& body = *b.body;
  takeOut(b);
  // The old compound goes only once the body holds its new shape.
  std::unique_ptr<btCompoundShape> oldCompound = std::move(b.compound);
  btCollisionShape* shape = buildBodyShape(b);
  body.setCollisionShape(shape);
  body.setUserIndex(!b.compound && b.parts.size() == 1 ? static_cast<int>(b.parts[0]->id) : -1);
  oldCompound.reset();
  readFields(b);
  applyMass(b, body, *shape);
  applyMotion(b, body);
  b.node.dynamic = !b.kinematic;
  if (!b.rigidBody->isActiveAndEnabled()) return;
  bt->dynamics.addRigidBody(&body);
  b.inWorld = true;
  poses[b.slot].dynamic = b.kinematic ? nullptr : &body;
  if (!b.kinematic) body.activate(true);
}

// The registered colliders on the object and its descendants, down to objects with a body
// of their own.
void PhysicsWorld::Impl::collectColliders(const SceneObject& object,
                                          std::vector<ColliderRecord*>& out, bool top) {
  if (!top && enabledBodyOn(object)) return;
  for (const auto& c : object.components()) {
    if (auto* collider = dynamic_cast<Collider*>(c.get())) {
      if (ColliderRecord* r = Access::record(*collider)) out.push_back(r);
    }
  }
  for (const SceneObject* child : object.children()) collectColliders(*child, out, false);
}

BodyRecord& PhysicsWorld::Impl::newBody(RigidBody& rb) {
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
  BodyPose p{.object = b.object, .record = &b};
  p.lastPosition = b.object->position();
  p.lastRotation = b.object->rotation();
  const btTransform t = pose(p.lastPosition, p.lastRotation);
  b.body->setWorldTransform(t);
  b.body->setInterpolationWorldTransform(t);
  b.slot = bodies.size();
  Access::setRecord(rb, &b);
  bodies.push_back(std::move(record));
  poses.push_back(p);
  freshBodies.push_back(&b);
  return b;
}

void PhysicsWorld::Impl::createBody(RigidBody& rb) {
  if (enabledBodyOn(rb.sceneObject())) return;  // one body per object: the first one counts
  bullet();
  BodyRecord& b = newBody(rb);
  std::vector<ColliderRecord*> affected;
  collectColliders(*b.object, affected, true);
  for (ColliderRecord* r : affected) unplace(*r, true);
  for (ColliderRecord* r : affected) place(*r, false);
  rebuildBody(b);
  applyPending(b, rb);
}

void PhysicsWorld::Impl::freeBody(BodyRecord& b) {
  const size_t slot = b.slot;
  if (slot + 1 != bodies.size()) {
    std::swap(bodies[slot], bodies.back());
    std::swap(poses[slot], poses.back());
    bodies[slot]->slot = slot;
  }
  bodies.pop_back();  // frees b; the colliders' shapes are their own
  poses.pop_back();
}

void PhysicsWorld::Impl::destroyBody(BodyRecord& b) {
  RigidBody& rb = *b.rigidBody;
  Access::setRecord(rb, nullptr);
  std::erase(freshBodies, &b);
  if (!b.kinematic && !rb.isDestroyed()) {  // a body enabled again goes on as it went
    Access::pendingVelocity(rb) = toGlm(b.body->getLinearVelocity());
    Access::pendingAngular(rb) = toGlm(b.body->getAngularVelocity());
  }
  takeOut(b);
  std::vector<ColliderRecord*> affected = b.parts;
  affected.insert(affected.end(), b.followers.begin(), b.followers.end());
  for (ColliderRecord* r : affected) {
    if (r->object) removeObject(*r);
    markUnplaced(*r);
  }
  b.parts.clear();
  b.followers.clear();
  SceneObject& object = *b.object;
  freeBody(b);
  std::erase_if(affected, [this](ColliderRecord* r) {
    if (r->collider->isActiveAndEnabled()) return false;
    freeRecord(*r);  // on its way out too: its own hook finds nothing left to do
    return true;
  });
  if (RigidBody* other = otherBodyOn(object, rb)) {
    createBody(*other);
    return;
  }
  for (ColliderRecord* r : affected) place(*r, true);
}

}  // namespace engine
