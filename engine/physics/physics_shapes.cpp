// The colliders' Bullet shapes and the exact sphere tests of overlapSphere.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_records.h"

namespace engine::physics_detail {

namespace {

constexpr float kMinSize = 1e-4f;  // shapes never shrink below this (a zero scale)
constexpr float kBoxMargin = 0.04f;  // Bullet's default convex margin

float maxAbs(float a, float b) {
  return std::max(std::fabs(a), std::fabs(b));
}

}  // namespace

// Whatever is not a sphere, capsule or plane counts as a box, and readParams() then casts it to
// BoxCollider unchecked. A new collider type therefore needs its own test here.
ShapeKind shapeKindOf(const Collider& collider) {
  if (dynamic_cast<const SphereCollider*>(&collider)) return ShapeKind::Sphere;
  if (dynamic_cast<const CapsuleCollider*>(&collider)) return ShapeKind::Capsule;
  if (dynamic_cast<const PlaneCollider*>(&collider)) return ShapeKind::Plane;
  return ShapeKind::Box;
}

// Copies the raw fields, still unscaled. The sync compares a fresh copy with the stored one to
// decide on a rebuild, so a field that shapes the collider has to be read here or its changes go
// unnoticed. kind must come from shapeKindOf() for the same collider, as the casts are unchecked.
ShapeParams readParams(const Collider& collider, ShapeKind kind, glm::vec3 scale) {
  ShapeParams p;
  switch (kind) {
    case ShapeKind::Box:
      p.dims = static_cast<const BoxCollider&>(collider).size;
      break;
    case ShapeKind::Sphere:
      p.dims = {static_cast<const SphereCollider&>(collider).radius, 0.0f, 0.0f};
      break;
    case ShapeKind::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      p.dims = {capsule.radius, capsule.height, 0.0f};
      break;
    }
    case ShapeKind::Plane:
      break;
  }
  p.center = collider.center;
  p.scale = scale;
  p.trigger = collider.isTrigger;
  return p;
}

// Fills g from the same numbers as the Bullet shape, so the exact query tests and the simulation
// agree on the size. The caller owns the result.
std::unique_ptr<btCollisionShape> buildShape(ShapeKind kind, const ShapeParams& p,
                                             Geometry& g) {
  g = Geometry{};
  // The sign of the scale is kept here, so a mirrored object mirrors its centre, while the sizes
  // below take absolute values. Centre (0, 1, 0) at scale 2 gives (0, 2, 0).
  g.offset = p.center * p.scale;
  switch (kind) {
    case ShapeKind::Box: {
      g.half = glm::max(glm::abs(p.dims * p.scale) * 0.5f, glm::vec3(kMinSize));
      auto box = std::make_unique<btBoxShape>(toBt(g.half));
      const float smallest = std::min({g.half.x, g.half.y, g.half.z});
      // A margin as thick as the box would leave no core inside it. With a smallest half extent of
      // 0.05, below 0.08, the margin becomes 0.025.
      if (smallest < 2.0f * kBoxMargin) box->setMargin(smallest * 0.5f);
      return box;
    }
    case ShapeKind::Sphere:
      // An uneven scale cannot stretch a sphere, so the largest axis wins: radius 0.5 at scale (1,
      // 3, 2) gives 1.5.
      g.radius = std::max(std::fabs(p.dims.x) * std::max(maxAbs(p.scale.x, p.scale.y),
                                                          std::fabs(p.scale.z)),
                          kMinSize);
      return std::make_unique<btSphereShape>(g.radius);
    case ShapeKind::Capsule: {
      g.radius = std::max(std::fabs(p.dims.x) * maxAbs(p.scale.x, p.scale.z), kMinSize);
      const float height = std::fabs(p.dims.y * p.scale.y);
      // The collider's height includes the caps, Bullet's is the distance between the cap centres.
      // Height 2 with radius 0.5 gives halfHeight 0.5 and a Bullet height of 1; a height under two
      // radii gives 0, a plain sphere.
      g.halfHeight = std::max(height * 0.5f - g.radius, 0.0f);
      return std::make_unique<btCapsuleShape>(g.radius, g.halfHeight * 2.0f);
    }
    case ShapeKind::Plane:
      return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
  }
  return nullptr;
}

// Measures from the sphere's centre to the closest point of the shape. t must be free of scale,
// since g already holds scaled sizes.
bool sphereOverlaps(ShapeKind kind, const Geometry& g, const btTransform& t,
                    const btVector3& centre, float radius) {
  switch (kind) {
    case ShapeKind::Sphere: {
      const float reach = g.radius + radius;
      return (centre - t.getOrigin()).length2() <= reach * reach;
    }
    case ShapeKind::Box: {
      // In the box's own frame the closest point is a clamp per axis. A centre inside clamps to
      // itself, at distance 0, so it overlaps even with radius 0.
      const btVector3 local = t.invXform(centre);
      const btVector3 closest(std::clamp(local.x(), -g.half.x, g.half.x),
                              std::clamp(local.y(), -g.half.y, g.half.y),
                              std::clamp(local.z(), -g.half.z, g.half.z));
      return (local - closest).length2() <= radius * radius;
    }
    case ShapeKind::Capsule: {
      const btVector3 local = t.invXform(centre);
      const btVector3 closest(0.0f, std::clamp(local.y(), -g.halfHeight, g.halfHeight), 0.0f);
      const float reach = g.radius + radius;
      return (local - closest).length2() <= reach * reach;
    }
    case ShapeKind::Plane: {
      // The plane's normal is its local Y axis. The height along it is signed, so a centre at any
      // depth below the plane overlaps.
      const btVector3 normal = t.getBasis().getColumn(1);
      return (centre - t.getOrigin()).dot(normal) <= radius;
    }
  }
  return false;
}

namespace {

// The first entry of the ray into a sphere, or false (also when it starts inside).
bool raySphere(const btVector3& origin, const btVector3& direction, const btVector3& centre,
               float radius, float& t) {
  // Solves t² + 2bt + c = 0, which holds only for a direction of unit length. From 5 in front of a
  // sphere of radius 1, straight at it: b = -5, c = 24, disc = 1, t = 4.
  const btVector3 m = origin - centre;
  const float b = m.dot(direction);
  const float c = m.length2() - radius * radius;
  if (c < 0.0f || (c > 0.0f && b > 0.0f)) return false;  // inside, or outside and going away
  const float disc = b * b - c;
  if (disc < 0.0f) return false;
  t = std::max(-b - std::sqrt(disc), 0.0f);
  return true;
}

}  // namespace

// Expects a unit direction, so that t is a distance; distance and normal are written only when it
// returns true.
bool rayHits(ShapeKind kind, const Geometry& g, const btTransform& tr, const btVector3& origin,
             const btVector3& direction, float maxDistance, float& distance, btVector3& normal) {
  switch (kind) {
    case ShapeKind::Sphere: {
      float t = 0.0f;
      if (!raySphere(origin, direction, tr.getOrigin(), g.radius, t) || t > maxDistance) {
        return false;
      }
      distance = t;
      normal = (origin + direction * t - tr.getOrigin()) / g.radius;
      return true;
    }
    case ShapeKind::Box: {
      const btVector3 o = tr.invXform(origin);
      // The transpose of a rotation is its inverse; a direction takes no translation.
      const btVector3 d = tr.getBasis().transpose() * direction;
      const float half[3] = {g.half.x, g.half.y, g.half.z};
      // Cuts the ray with the three pairs of faces: it is inside the box from the last entry to
      // the first exit. For half extents of 1, from (-3, 0, 0) along +X, enter is 2, leave is 4
      // and the normal is -X.
      float enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
      int axis = -1;
      for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces would divide by about zero. Between them they set no
        // limit; outside them it is a miss.
        if (std::fabs(d[i]) < 1e-12f) {
          if (o[i] < -half[i] || o[i] > half[i]) return false;
          continue;
        }
        float t1 = (-half[i] - o[i]) / d[i];
        float t2 = (half[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
          enter = t1;
          axis = i;
        }
        leave = std::min(leave, t2);
        if (leave < enter) return false;
      }
      if (axis < 0 || enter < 0.0f || enter > maxDistance) return false;  // inside, or behind
      btVector3 local(0, 0, 0);
      local[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
      distance = enter;
      normal = tr.getBasis() * local;
      return true;
    }
    case ShapeKind::Capsule: {
      const btVector3 o = tr.invXform(origin);
      const btVector3 d = tr.getBasis().transpose() * direction;
      const float r = g.radius, h = g.halfHeight;
      const btVector3 nearest(0.0f, std::clamp(o.y(), -h, h), 0.0f);
      if ((o - nearest).length2() < r * r) return false;  // starts inside
      float best = BT_LARGE_FLOAT;
      btVector3 bestNormal(0, 0, 0);
      // The side is tested as an endless cylinder around Y, so y drops out and a is not 1. With a
      // near 0 the ray runs along the axis and can only enter through a cap.
      const float a = d.x() * d.x() + d.z() * d.z();
      if (a > 1e-12f) {  // the side
        const float b = o.x() * d.x() + o.z() * d.z();
        const float c = o.x() * o.x() + o.z() * o.z() - r * r;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
          const float t = (-b - std::sqrt(disc)) / a;
          const float y = o.y() + t * d.y();
          // Past the cap centres the cylinder is not part of the capsule; the caps answer there.
          if (t >= 0.0f && y >= -h && y <= h) {
            best = t;
            const btVector3 p = o + d * t;
            bestNormal = btVector3(p.x(), 0.0f, p.z()) / r;
          }
        }
      }
      // Whole spheres will do: their inner halves lie within the capsule, so a ray from outside
      // crosses the outer surface first and the smaller t wins.
      for (const float end : {-h, h}) {  // the caps
        float t = 0.0f;
        const btVector3 centre(0.0f, end, 0.0f);
        if (raySphere(o, d, centre, r, t) && t < best) {
          best = t;
          bestNormal = (o + d * t - centre) / r;
        }
      }
      if (best > maxDistance) return false;
      distance = best;
      normal = tr.getBasis() * bestNormal;
      return true;
    }
    case ShapeKind::Plane: {
      const btVector3 n = tr.getBasis().getColumn(1);
      const float height = (origin - tr.getOrigin()).dot(n);
      const float along = direction.dot(n);
      if (height < 0.0f || along >= 0.0f) return false;  // below (inside), or not going down
      // From height 3 with along -0.5 the ray travels 6.
      const float t = -height / along;
      if (t > maxDistance) return false;
      distance = t;
      normal = n;
      return true;
    }
  }
  return false;
}

}  // namespace engine::physics_detail
