/*
 * Adds the four collider components and the rigid body component to the type registry that the
 * caller passes in.
 */
#include "engine/physics/register_physics.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/reflect/registry.h"

namespace engine {

void registerPhysicsTypes(TypeRegistry& r) {
  r.add<BoxCollider>();
  r.add<SphereCollider>();
  r.add<CapsuleCollider>();
  r.add<PlaneCollider>();
  r.add<RigidBody>();
}

}  // namespace engine
