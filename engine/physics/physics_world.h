#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/service.h"
#include "engine/physics/collider.h"

class btDiscreteDynamicsWorld;

namespace engine {

class World;

enum class TriggerQuery { Collide, Ignore };

struct RaycastHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  float distance = 0.0f;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
};

// What the last physicsStep did and cost, for profiling and tests.
struct PhysicsStats {
  int colliders = 0;     // registered (enabled, active) colliders
  int bodies = 0;        // enabled rigid bodies, dynamic and kinematic
  int awakeBodies = 0;   // dynamic bodies that were simulated (not sleeping) in the last step
  int contacts = 0;      // collider pairs in contact after the last step
  int began = 0;         // of them, the pairs that began in the last step
  double syncSeconds = 0.0;       // transforms and fields pushed to Bullet
  double simulateSeconds = 0.0;   // btDiscreteDynamicsWorld::stepSimulation
  double contactSeconds = 0.0;    // reading the contact pairs
  double writeBackSeconds = 0.0;  // poses written back to the objects
  double eventSeconds = 0.0;      // the enter hooks (game code)
};

// The world's 3D physics, on Bullet. It steps on the fixed physics step (several times in
// a frame when needed, never at time scale 0), keeps transforms and bodies in sync both
// ways, and raises trigger-enter and collision-enter on both objects once when a contact
// begins, after the step (game code never runs inside the solver). Bullet's own world is made
// when the first collider or body arrives, so a world without physics costs nothing.
//
// Each step: (1) syncTransforms(); (2) one Bullet step of dt; (3) the touching collider
// pairs are read from Bullet's contact manifolds; (4) the poses of the moving dynamic bodies
// are written to their objects (setPositionAndRotation); (5) for each collider pair that began
// touching in this step: raiseTriggerEnter when either collider is a trigger, otherwise
// raiseCollisionEnter, once per pair (the World delivers it to both objects, first to the one
// whose collider entered the world first). Pairs are per collider: an object with two colliders
// on the ground gets two enters. The enters of a step come in the order of the colliders'
// entering the world; one whose collider an earlier hook of the same step disabled or destroyed
// is dropped.
//
// Which pairs touch at all (as in common engines): colliders of the same body never; a pair
// with a trigger only when one side is attached to a rigid body (dynamic or kinematic), so
// triggers do not report static colliders; two solid colliders only when one side is a
// dynamic body (kinematic and static colliders push nothing and report nothing to each other).
// A pair begins when its shapes come within 5 mm; it stays in contact while Bullet keeps a
// contact point for it (up to about 2 cm apart), so a resting or sliding body does not enter
// again. Collision detection is discrete: small fast bodies can pass through thin colliders.
//
// Queries see the colliders where the last step or syncTransforms() left them; colliders and
// bodies that entered the world since are taken as they are now (so one that code makes and
// then sets up is found as set up). They go by the layer of each collider's object (read at
// the query) and count triggers unless TriggerQuery::Ignore. Disabled colliders and colliders on
// inactive objects are not in the world at all.
class PhysicsWorld final : public WorldService {
 public:
  // Also takes in the colliders and bodies that are already enabled in the world.
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  [[nodiscard]] glm::vec3 gravity() const;
  void setGravity(glm::vec3 g);  // wakes every body

  // The nearest collider along the ray within maxDistance (capped at 1e6). direction need not
  // be unit length; a zero direction or a maxDistance <= 0 finds nothing. The shapes are exact
  // (sharp box edges, no margins); a collider the ray starts inside is not hit, and a plane is
  // hit only from above.
  [[nodiscard]] std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction,
                                                  float maxDistance,
                                                  LayerMask mask = kDefaultRaycastLayers,
                                                  TriggerQuery triggers = TriggerQuery::Collide);
  // One entry per collider that overlaps the sphere (touching counts), in the order the
  // colliders entered the world. Exact shapes: a box's corners, a capsule's caps, a plane as
  // the half-space below it.
  [[nodiscard]] std::vector<Collider*> overlapSphere(glm::vec3 centre, float radius,
                                                     LayerMask mask = kDefaultRaycastLayers,
                                                     TriggerQuery triggers = TriggerQuery::Collide);

  void physicsStep(float dt) override;

  // Pushes to Bullet what game code changed since the last sync: the poses of static
  // colliders, kinematic bodies, followers and of dynamic bodies that game code moved (those
  // keep their velocity), collider fields and scales, body fields and re-parented colliders.
  // Runs at the start of each step; call it to make queries see moves made since the step.
  void syncTransforms();

  [[nodiscard]] const PhysicsStats& stats() const;
  // Bullet's world itself, for tools and benchmarks; changes made through it bypass the sync.
  [[nodiscard]] btDiscreteDynamicsWorld& bullet();

  // Used by the colliders and bodies.
  void add(Collider& collider);
  void remove(Collider& collider);
  void bodyChanged(RigidBody& body);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
