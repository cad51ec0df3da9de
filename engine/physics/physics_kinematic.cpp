// Kinematic velocities put off until read: Bullet works out every kinematic body's velocity
// from its last two poses each step (an axis and angle from two rotation matrices), though
// only the solver and RigidBody read it. The poses are kept, and Bullet's own computation
// runs on them when a reader comes, so the value is the one Bullet would have given.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "engine/physics/physics_world_impl.h"

namespace engine {

using namespace physics_detail;

namespace {

Node* lazyNode(const btCollisionObject& object) {
  return object.isKinematicObject() && btRigidBody::upcast(&object) != nullptr ? nodeOf(&object)
                                                                               : nullptr;
}

}  // namespace

void physics_detail::settleMotion(const btCollisionObject& object) {
  Node* node = lazyNode(object);
  if (node == nullptr || !node->motion.pending) return;
  node->motion.pending = false;
  // Bullet's own step on the kept poses, then the body's present poses back.
  auto& body = *btRigidBody::upcast(const_cast<btCollisionObject*>(&object));
  const btTransform now = body.getWorldTransform();
  const btTransform interpolated = body.getInterpolationWorldTransform();
  body.setInterpolationWorldTransform(node->motion.from);
  body.setWorldTransform(node->motion.to);
  body.saveKinematicState(node->motion.dt);
  body.setWorldTransform(now);
  body.setInterpolationWorldTransform(interpolated);
}

// As Bullet's own, which calls btRigidBody::saveKinematicState on each awake kinematic body,
// but for ours it keeps the poses and moves the interpolation pose on, as that call does.
void DynamicsWorld::saveKinematicState(btScalar timeStep) {
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
    if (body == nullptr || body->getActivationState() == ISLAND_SLEEPING ||
        !body->isKinematicObject()) {
      continue;
    }
    Node* node = nodeOf(body);
    if (node == nullptr || timeStep == btScalar(0)) {
      body->saveKinematicState(timeStep);
      continue;
    }
    node->motion = {body->getInterpolationWorldTransform(), body->getWorldTransform(), timeStep,
                    true};
    body->setInterpolationWorldTransform(body->getWorldTransform());
  }
}

// The solver reads the velocities of the bodies in the contacts it is given: with islands
// split (Bullet's default), only those of pairs that need a response.
void DynamicsWorld::solveConstraints(btContactSolverInfo& info) {
  const bool split = m_islandManager->getSplitIslands();
  for (int i = 0; i < m_dispatcher1->getNumManifolds(); ++i) {
    const btPersistentManifold* manifold = m_dispatcher1->getManifoldByIndexInternal(i);
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    if (split && !m_dispatcher1->needsResponse(a, b)) continue;
    settleMotion(*a);
    settleMotion(*b);
  }
  for (int i = 0; i < m_constraints.size(); ++i) {
    settleMotion(m_constraints[i]->getRigidBodyA());
    settleMotion(m_constraints[i]->getRigidBodyB());
  }
  btDiscreteDynamicsWorld::solveConstraints(info);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
  settleMotion(*body);
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* object) {
  settleMotion(*object);
  btDiscreteDynamicsWorld::removeCollisionObject(object);
}

}  // namespace engine
