#pragma once

// The physics world's own records of colliders and bodies: private to engine/physics.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace engine {

class PhysicsWorld;

namespace physics_detail {

inline btVector3 toBt(glm::vec3 v) {
  return {v.x, v.y, v.z};
}
inline glm::vec3 toGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(glm::quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline glm::quat toGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform pose(glm::vec3 position, glm::quat rotation) {
  return btTransform(toBt(rotation), toBt(position));
}

struct ColliderRecord;
struct BodyRecord;

// A kinematic body's velocity as Bullet works it out from its last two poses, put off until
// something reads it: most kinematic bodies touch nothing that the solver moves.
struct KinematicMotion {
  btTransform from;
  btTransform to;
  btScalar dt = 0;
  bool pending = false;
};

// What a Bullet collision object's user pointer points at.
struct Node {
  SceneObject* object = nullptr;       // whose layer the queries read
  BodyRecord* owner = nullptr;         // the body it belongs or is attached to; null when static
  ColliderRecord* collider = nullptr;  // a collider's own Bullet object
  BodyRecord* body = nullptr;          // a body's Bullet rigid body
  bool trigger = false;
  bool hasBody = false;    // attached to a body, dynamic or kinematic
  bool dynamic = false;    // part of a dynamic body
  KinematicMotion motion;  // the poses a kinematic body or a follower moved between
};

// Works out the body's velocity if it was put off; before anything reads it.
void settleMotion(const btCollisionObject& object);

enum class ShapeKind : uint8_t { Box, Sphere, Capsule, Plane };

// What a shape was built from: a change of any of it rebuilds the shape.
struct ShapeParams {
  glm::vec3 dims{0.0f};  // box size; sphere (radius, 0, 0); capsule (radius, height, 0)
  glm::vec3 center{0.0f};
  glm::vec3 scale{1.0f};
  bool trigger = false;
  friend bool operator==(const ShapeParams&, const ShapeParams&) = default;
};

// The scaled geometry in world units, for the exact overlap tests.
struct Geometry {
  glm::vec3 half{0.0f};     // box half extents
  float radius = 0.0f;      // sphere, capsule
  float halfHeight = 0.0f;  // capsule: half the length of its straight part
  glm::vec3 offset{0.0f};   // center times scale, in the object's rotated frame
};

// Static: its own static Bullet object. Follower: its own kinematic Bullet body that follows
// its object, attached to a body. Part: a child shape of its object's body.
enum class Role : uint8_t { Static, Follower, Part };

struct ColliderRecord {
  Collider* collider = nullptr;
  uint32_t id = 0;  // order of entering the world; names the collider in contact pairs
  ShapeKind kind = ShapeKind::Box;
  Role role = Role::Static;
  bool placed = false;
  ShapeParams params;
  Geometry geometry;
  std::unique_ptr<btCollisionShape> shape;
  BodyRecord* body = nullptr;                 // Part, Follower
  int childIndex = -1;                        // Part in a compound shape
  std::unique_ptr<btCollisionObject> object;  // Static (btCollisionObject), Follower (btRigidBody)
  Node node;
  glm::vec3 lastPosition{0.0f};  // the object's pose when last pushed (Static, Follower)
  glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
  uint64_t lineage = 0;       // the ancestors when placed (lineageOf): a change re-places it
  size_t slot = 0;            // index in the world's list
  size_t standaloneSlot = 0;  // Static, Follower: index in the world's list of own objects
};

struct BodyRecord {
  RigidBody* rigidBody = nullptr;
  SceneObject* object = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderRecord*> parts;      // in compound child order
  std::vector<ColliderRecord*> followers;  // attached colliders with their own Bullet objects
  Node node;
  bool inWorld = false;
  // The fields the Bullet body was built from.
  bool kinematic = false;
  float mass = 1.0f;
  bool useGravity = true;
  float drag = 0.0f;
  float angularDrag = 0.0f;
  bool freezeRotation = false;
  size_t slot = 0;  // index in the world's lists of bodies and of their poses
};

// What the step reads and writes of a body's pose, kept apart from its record in a dense list
// (in the slots of the list of bodies): the write-back walks it and loads only the Bullet
// bodies that are awake and the objects it writes.
struct BodyPose {
  btRigidBody* dynamic = nullptr;  // Bullet's body while it is dynamic and in the world
  SceneObject* object = nullptr;
  BodyRecord* record = nullptr;
  glm::vec3 lastPosition{0.0f};  // the object's pose when last synced either way
  glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool wasAwake = true;    // at the last write-back
  bool followers = false;  // the record has followers
};

// Reaches the private parts of the components for the physics world.
struct Access {
  static ColliderRecord* record(const Collider& c) { return static_cast<ColliderRecord*>(c.body_); }
  static void setRecord(Collider& c, ColliderRecord* r) { c.body_ = r; }
  static BodyRecord* record(const RigidBody& b) { return static_cast<BodyRecord*>(b.record_); }
  static void setRecord(RigidBody& b, BodyRecord* r) { b.record_ = r; }
  static glm::vec3& pendingVelocity(RigidBody& b) { return b.pendingVelocity_; }
  static glm::vec3& pendingAngular(RigidBody& b) { return b.pendingAngular_; }
  static glm::vec3& pendingForce(RigidBody& b) { return b.pendingForce_; }
};

// Shapes (physics_shapes.cpp).
ShapeKind shapeKindOf(const Collider& collider);
ShapeParams readParams(const Collider& collider, ShapeKind kind, glm::vec3 scale);
// Builds the Bullet shape and the world-unit geometry for the parameters.
std::unique_ptr<btCollisionShape> buildShape(ShapeKind kind, const ShapeParams& params,
                                             Geometry& geometry);
// Whether the sphere touches the shape placed at the transform (of the shape's own centre).
bool sphereOverlaps(ShapeKind kind, const Geometry& geometry, const btTransform& transform,
                    const btVector3& centre, float radius);
// Where a ray (unit direction) first enters the shape placed at the transform, within
// [0, maxDistance]: the distance and the outward normal there. A ray that starts inside the
// shape (below a plane) does not hit it.
bool rayHits(ShapeKind kind, const Geometry& geometry, const btTransform& transform,
             const btVector3& origin, const btVector3& direction, float maxDistance,
             float& distance, btVector3& normal);

}  // namespace physics_detail
}  // namespace engine
