/*
 * Gathers the static box and plane colliders under the given roots into triangle lists, as input
 * for building a navigation mesh. Boxes go in whole, as walkable surfaces or as obstacles
 * depending on their object's tag, while endless planes are first cut to a rectangle taken from
 * the declared bounds, the boxes or a default size. Both lists index one shared vertex array, and
 * the overall bounds are worked out last because they may be measured from those vertices.
 */
#include "engine/navigation/nav_geometry.h"

#include <array>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/navigation/navigation_bounds.h"
#include "engine/physics/collider.h"

namespace engine {

namespace {

constexpr float kPlaneMargin = 10.0f;        // beyond the boxes, so agents can walk round them
constexpr float kLonePlaneHalfSize = 50.0f;  // a plane with nothing else to measure it by
constexpr float kWallPlane = 0.1f;           // planes whose up axis is flatter than this: walls

// Starts inside out, min at the largest float and max at the lowest, so the first point grown sets
// both ends. Until then valid() is false; testing x alone is enough because grow moves all three
// axes together.
struct Extent {
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{std::numeric_limits<float>::lowest()};

  void grow(glm::vec3 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  [[nodiscard]] bool valid() const { return min.x <= max.x; }
};

glm::vec3 toWorld(const SceneObject& object, glm::vec3 local) {
  return glm::vec3(object.localToWorld() * glm::vec4(local, 1.0f));
}

class GeometryWriter {
 public:
  explicit GeometryWriter(NavGeometry& out) : out_(out) {}

  // A quad given in order round its edge, wound so that its normal points along outward.
  void quad(std::vector<int>& list, const std::array<glm::vec3, 4>& corners, glm::vec3 outward) {
    // Each quad adds four vertices of its own, even where neighbouring faces meet. Its two
    // triangles share the diagonal from corner 0 to corner 2, which is why the corners must come
    // in edge order.
    std::array<int, 4> ids{};
    for (size_t i = 0; i < 4; ++i) ids[i] = vertex(corners[i]);
    triangle(list, {ids[0], ids[1], ids[2]}, outward);
    triangle(list, {ids[0], ids[2], ids[3]}, outward);
  }

 private:
  int vertex(glm::vec3 p) {
    out_.vertices.insert(out_.vertices.end(), {p.x, p.y, p.z});
    // Three floats make one vertex, so the id is the vertex count less one: 12 floats after the
    // insert give id 3.
    return static_cast<int>(out_.vertices.size() / 3) - 1;
  }
  [[nodiscard]] glm::vec3 at(int id) const {
    const auto i = static_cast<size_t>(id) * 3;
    return {out_.vertices[i], out_.vertices[i + 1], out_.vertices[i + 2]};
  }
  void triangle(std::vector<int>& list, std::array<int, 3> t, glm::vec3 outward) {
    // Recast reads a triangle's normal as cross(b - a, c - a).
    if (glm::dot(glm::cross(at(t[1]) - at(t[0]), at(t[2]) - at(t[0])), outward) < 0.0f) {
      // Swapping two corners reverses the cross product, and with it the normal.
      std::swap(t[1], t[2]);
    }
    list.insert(list.end(), t.begin(), t.end());
  }

  NavGeometry& out_;
};

struct StaticColliders {
  std::vector<const BoxCollider*> boxes;
  std::vector<const PlaneCollider*> planes;
  const NavigationBounds* bounds = nullptr;
};

// Any attached body rules a collider out, whatever kind of body it is.
bool isStatic(const Collider& c) {
  return c.isEnabled() && !c.isTrigger && c.attachedBody() == nullptr;
}

StaticColliders findStatic(const std::vector<SceneObject*>& roots) {
  StaticColliders found;
  for (const SceneObject* root : roots) {
    for (const Collider* c : root->findAllInChildren<Collider>(true)) {
      if (!isStatic(*c)) continue;
      if (const auto* box = dynamic_cast<const BoxCollider*>(c)) found.boxes.push_back(box);
      if (const auto* plane = dynamic_cast<const PlaneCollider*>(c)) found.planes.push_back(plane);
    }
    // The first bounds found, in the order of the roots, are used; later roots are then not
    // searched.
    if (found.bounds == nullptr) found.bounds = root->findInChildren<NavigationBounds>(true);
  }
  return found;
}

std::array<glm::vec3, 8> boxCorners(const BoxCollider& box) {
  std::array<glm::vec3, 8> corners{};
  for (size_t i = 0; i < 8; ++i) {
    // The bits of i pick the side on x, y and z: i = 5 is binary 101, so +x, -y, +z. Going through
    // toWorld afterwards keeps the box's rotation and scale.
    const glm::vec3 sign(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
    corners[i] = toWorld(box.sceneObject(), box.center + box.size * sign);
  }
  return corners;
}

void addBox(GeometryWriter& writer, std::vector<int>& list, const BoxCollider& box) {
  const auto corners = boxCorners(box);
  glm::vec3 middle(0.0f);
  for (glm::vec3 c : corners) middle += c * 0.125f;
  // Corner i has bit `axis` set on the box's upper side along that axis.
  for (int axis = 0; axis < 3; ++axis) {
    // Setting u, then v, then clearing u walks round the face, one bit changing per step. For axis
    // 1, side 1: base 2, u 4, v 1, so corners 2, 6, 7, 3.
    const int u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3);
    for (int side = 0; side < 2; ++side) {
      const int base = side << axis;
      const std::array<glm::vec3, 4> face{corners[base], corners[base | u], corners[base | u | v],
                                          corners[base | v]};
      // The midpoint of a diagonal is the face's centre, so the direction from the box's middle to
      // it points outward.
      const glm::vec3 faceMiddle = (face[0] + face[2]) * 0.5f;
      writer.quad(list, face, faceMiddle - middle);
    }
  }
}

Extent boxExtent(const std::vector<const BoxCollider*>& boxes) {
  Extent extent;
  for (const BoxCollider* box : boxes) {
    for (glm::vec3 c : boxCorners(*box)) extent.grow(c);
  }
  return extent;
}

Extent declaredExtent(const NavigationBounds& bounds) {
  const SceneObject& object = bounds.sceneObject();
  // The object's scale counts but its rotation does not: the bounds stay aligned with the world
  // axes. The absolute value lets a mirrored object, with negative scale, still give a positive
  // size.
  const glm::vec3 half = glm::abs(bounds.size * object.lossyScale()) * 0.5f;
  // Written as a negated test so that a NaN size is refused too.
  if (!(half.x > 0.0f && half.y > 0.0f && half.z > 0.0f)) {
    throw NavBuildError(object.path(), "NavigationBounds needs a size above zero on every axis");
  }
  const glm::vec3 middle = object.position() + bounds.center * object.lossyScale();
  return {middle - half, middle + half};
}

// The rectangle planes are cut to, in x and z.
Extent planeCut(const StaticColliders& found) {
  // Declared bounds come first, then the boxes with a margin, then a square round the first plane.
  // That last case reads planes.front(), so there must be at least one plane.
  if (found.bounds != nullptr) return declaredExtent(*found.bounds);
  Extent extent = boxExtent(found.boxes);
  if (extent.valid()) {
    // Boxes reaching from x = -5 to 20 give a cut from -15 to 30. Height gets no margin because
    // addPlane reads only x and z.
    extent.min -= glm::vec3(kPlaneMargin, 0.0f, kPlaneMargin);
    extent.max += glm::vec3(kPlaneMargin, 0.0f, kPlaneMargin);
    return extent;
  }
  const glm::vec3 origin = found.planes.front()->sceneObject().position();
  const glm::vec3 half(kLonePlaneHalfSize, 0.0f, kLonePlaneHalfSize);
  return {origin - half, origin + half};
}

void addPlane(GeometryWriter& writer, std::vector<int>& list, const PlaneCollider& plane,
              const Extent& cut) {
  const SceneObject& object = plane.sceneObject();
  const glm::vec3 up = glm::normalize(object.up());
  // Also keeps the division by up.y below away from zero. The absolute value lets planes facing
  // downward through; the limit of 0.1 drops those tilted more than about 84 degrees.
  if (std::abs(up.y) < kWallPlane) return;
  const glm::vec3 origin = toWorld(object, plane.center);
  auto corner = [&](float x, float z) {
    // Solves dot(up, p - origin) = 0 for y, so a sloping plane keeps its slope out to the cut.
    // With up (0.6, 0.8, 0), a corner 4 metres along +x lies 0.6 * 4 / 0.8 = 3 metres below
    // origin.
    const float y = origin.y - (up.x * (x - origin.x) + up.z * (z - origin.z)) / up.y;
    return glm::vec3(x, y, z);
  };
  writer.quad(list,
              {corner(cut.min.x, cut.min.z), corner(cut.max.x, cut.min.z),
               corner(cut.max.x, cut.max.z), corner(cut.min.x, cut.max.z)},
              up);
}

// Must run after all vertices are written. Declared bounds are taken as they are, even where boxes
// reach beyond them, since addBox does not cut.
void setBounds(NavGeometry& geometry, const StaticColliders& found) {
  if (found.bounds != nullptr) {
    const Extent declared = declaredExtent(*found.bounds);
    geometry.boundsMin = declared.min;
    geometry.boundsMax = declared.max;
    return;
  }
  Extent extent;
  for (size_t i = 0; i < geometry.vertices.size(); i += 3) {
    extent.grow({geometry.vertices[i], geometry.vertices[i + 1], geometry.vertices[i + 2]});
  }
  geometry.boundsMin = extent.min;
  geometry.boundsMax = extent.max;
}

}  // namespace

NavGeometry collectNavGeometry(const std::vector<SceneObject*>& roots) {
  const StaticColliders found = findStatic(roots);
  NavGeometry geometry;
  GeometryWriter writer(geometry);
  for (const BoxCollider* box : found.boxes) {
    // Only the tag of the collider's own object counts, not a parent's.
    const bool ground = box->sceneObject().tag() == "Ground";
    addBox(writer, ground ? geometry.surfaces : geometry.obstacles, *box);
  }
  if (!found.planes.empty()) {
    // One cut serves all planes, so they end at the same x and z edges.
    const Extent cut = planeCut(found);
    for (const PlaneCollider* plane : found.planes) {
      addPlane(writer, geometry.surfaces, *plane, cut);
    }
  }
  // With no vertices the measured extent would still be inside out, so the bounds are left
  // untouched.
  if (!geometry.empty()) setBounds(geometry, found);
  return geometry;
}

}  // namespace engine
