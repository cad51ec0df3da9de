/*
 * Names the collider fields for reflection and ties each collider's enabled time to the physics
 * world. Enabling adds the collider to the PhysicsWorld service, while disabling and destroying
 * both remove it; in a world without that service the hooks do nothing. attachedBody works with or
 * without a physics record.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_records.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine {

using physics_detail::Access;

void Collider::reflect(Reflect<Collider>& r) {
  r.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
}

void BoxCollider::reflect(Reflect<BoxCollider>& r) {
  r.base<Collider>().field("size", &BoxCollider::size);
}

void SphereCollider::reflect(Reflect<SphereCollider>& r) {
  r.base<Collider>().field("radius", &SphereCollider::radius);
}

void CapsuleCollider::reflect(Reflect<CapsuleCollider>& r) {
  r.base<Collider>()
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height);
}

void PlaneCollider::reflect(Reflect<PlaneCollider>& r) {
  r.base<Collider>();
}

RigidBody* Collider::attachedBody() const {
  // With a record, the answer is the body it was last placed with, so a re-parenting shows only
  // after the next placement.
  if (const physics_detail::ColliderRecord* record = Access::record(*this)) {
    return record->body ? record->body->rigidBody : nullptr;
  }
  // Without a record, the search goes upwards from the collider's own object, so the nearest
  // enabled body wins.
  for (const SceneObject* o = &sceneObject(); o != nullptr; o = o->parent()) {
    for (const auto& c : o->components()) {
      auto* body = dynamic_cast<RigidBody*>(c.get());
      if (body && body->isActiveAndEnabled()) return body;
    }
  }
  return nullptr;
}

void Collider::onEnable() {
  if (auto* physics = world().findService<PhysicsWorld>()) physics->add(*this);
}

void Collider::onDisable() {
  if (auto* physics = world().findService<PhysicsWorld>()) physics->remove(*this);
}

void Collider::onDestroy() {
  if (auto* physics = world().findService<PhysicsWorld>()) physics->remove(*this);
}

}  // namespace engine
