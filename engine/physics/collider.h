#pragma once

#include <glm/vec3.hpp>

#include "engine/core/world.h"

namespace engine {

class PhysicsWorld;
class RigidBody;
namespace physics_detail {
struct Access;
}

// Layers 0..31; queries skip the "ignore ray casts" layer unless a mask names it.
inline constexpr int kIgnoreRaycastLayer = 2;
using LayerMask = uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
inline constexpr LayerMask kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

// A shape on an object that touches other shapes. Without a rigid body on its object it is
// static (ground, buildings). A trigger reports entries and pushes nothing.
//
// How a collider takes part (see physics_world.h for the whole story):
// - no enabled RigidBody on its object or an ancestor: static;
// - a solid collider on the same object as an enabled RigidBody: part of that body's shape
//   (several colliders make a compound); the body's centre of mass is the object's origin;
// - a trigger on a body's object, or any collider on a descendant of a body's object: its own
//   kinematic shape that follows its object, counted as attached to that body. Such a collider
//   pushes dynamic bodies and reports triggers, but does not hold its own body up: a body's
//   solid colliders belong on the body's own object.
// Sizes are scaled by the object's lossyScale (a sphere by its largest axis, a capsule's radius
// by the larger of X and Z and its height by Y), and so is center. Changes to the fields, to the
// scale or to the parents of the object (re-parenting it or an ancestor) take effect at the next
// step (or syncTransforms()).
class Collider : public Component {
  MECHSHIFT_TYPE(Collider);

 public:
  bool isTrigger = false;
  glm::vec3 center{0.0f};  // in the object's own space

  // The enabled body this collider moves with (on its object or the nearest ancestor), or null.
  [[nodiscard]] RigidBody* attachedBody() const;

 protected:
  Collider() = default;  // only the concrete shapes are made
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  friend struct physics_detail::Access;
  void* body_ = nullptr;  // the physics world's own record of this collider
};

class BoxCollider final : public Collider {
  MECHSHIFT_TYPE(BoxCollider);

 public:
  glm::vec3 size{1.0f};
};

class SphereCollider final : public Collider {
  MECHSHIFT_TYPE(SphereCollider);

 public:
  float radius = 0.5f;
};

// Upright along the object's Y axis.
class CapsuleCollider final : public Collider {
  MECHSHIFT_TYPE(CapsuleCollider);

 public:
  float radius = 0.5f;
  float height = 2.0f;
};

// An endless static plane through the object's position, facing its up axis; everything below
// it counts as inside. Never part of a body's shape: on a body's object it follows the object.
class PlaneCollider final : public Collider {
  MECHSHIFT_TYPE(PlaneCollider);
};

}  // namespace engine
