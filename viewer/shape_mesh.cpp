#include "viewer/shape_mesh.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace viewer {

namespace {

// Segments round a sphere, capsule or cylinder, and rings from pole to pole (an even count).
struct Segments {
  int around;
  int rings;
};
constexpr Segments kFine{16, 8};
// For what is small on screen: far away, or on the minimap.
constexpr Segments kCoarse{8, 4};

class MeshBuilder {
 public:
  uint32_t vertex(glm::vec3 position, glm::vec3 normal) {
    mesh_.vertices.insert(mesh_.vertices.end(),
                          {position.x, position.y, position.z, normal.x, normal.y, normal.z});
    return next_++;
  }
  void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c, a, c, d});
  }
  void triangle(uint32_t a, uint32_t b, uint32_t c) {
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  ShapeMesh take() { return std::move(mesh_); }

 private:
  ShapeMesh mesh_;
  uint32_t next_ = 0;
};

void addFace(MeshBuilder& b, glm::vec3 normal, glm::vec3 u, glm::vec3 v) {
  const glm::vec3 c = normal * 0.5f;
  b.quad(b.vertex(c - u - v, normal), b.vertex(c + u - v, normal), b.vertex(c + u + v, normal),
         b.vertex(c - u + v, normal));
}

ShapeMesh box() {
  MeshBuilder b;
  const glm::vec3 x{0.5f, 0, 0}, y{0, 0.5f, 0}, z{0, 0, 0.5f};
  addFace(b, {1, 0, 0}, z, y);
  addFace(b, {-1, 0, 0}, y, z);
  addFace(b, {0, 1, 0}, x, z);
  addFace(b, {0, -1, 0}, z, x);
  addFace(b, {0, 0, 1}, y, x);
  addFace(b, {0, 0, -1}, x, y);
  return b.take();
}

ShapeMesh plane() {
  MeshBuilder b;
  addFace(b, {0, 1, 0}, {0.5f, 0, 0}, {0, 0, 0.5f});
  // Lies at y 0, not at the top of a unit box.
  ShapeMesh mesh = b.take();
  for (size_t i = 1; i < mesh.vertices.size(); i += 6) mesh.vertices[i] = 0.0f;
  return mesh;
}

glm::vec3 around(int step, int steps, float radius, float y) {
  const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(step) / steps;
  return {radius * std::cos(a), y, radius * std::sin(a)};
}

// Rings of a rounded body from bottom to top: a sphere, or a capsule whose caps take
// capHeight each and whose straight middle joins the two halves' equators.
ShapeMesh roundBody(float capHeight, Segments segments) {
  const int steps = segments.around, rings = segments.rings;
  MeshBuilder b;
  const float straight = 0.5f - capHeight;
  std::vector<uint32_t> previous;
  for (int ring = 0; ring <= rings + 1; ++ring) {
    const bool upper = ring > rings / 2;
    const int step = upper ? ring - 1 : ring;
    const float polar = std::numbers::pi_v<float> * static_cast<float>(step) / rings;
    const float lift = -std::cos(polar);
    const float y = lift * capHeight + (upper ? straight : -straight);
    const float r = 0.5f * std::sin(polar);
    std::vector<uint32_t> current;
    for (int s = 0; s <= steps; ++s) {
      const glm::vec3 p = around(s, steps, r, y);
      current.push_back(b.vertex(p, glm::normalize(glm::vec3(p.x, lift * 0.5f, p.z))));
    }
    if (!previous.empty()) {
      for (int s = 0; s < steps; ++s) {
        b.quad(previous[s], previous[s + 1], current[s + 1], current[s]);
      }
    }
    previous = std::move(current);
  }
  return b.take();
}

ShapeMesh cylinder(int steps) {
  MeshBuilder b;
  const glm::vec3 up{0, 0.5f, 0}, top{0, 1, 0};
  for (int s = 0; s < steps; ++s) {
    const glm::vec3 p0 = around(s, steps, 0.5f, 0), p1 = around(s + 1, steps, 0.5f, 0);
    const glm::vec3 n0 = glm::normalize(p0), n1 = glm::normalize(p1);
    b.quad(b.vertex(p0 - up, n0), b.vertex(p1 - up, n1), b.vertex(p1 + up, n1),
           b.vertex(p0 + up, n0));
    // The bottom cap's turn is the other way round, so that both wind as every face does.
    b.triangle(b.vertex(up, top), b.vertex(p0 + up, top), b.vertex(p1 + up, top));
    b.triangle(b.vertex(-up, -top), b.vertex(p1 - up, -top), b.vertex(p0 - up, -top));
  }
  return b.take();
}

}  // namespace

ShapeMesh shapeMesh(engine::Shape shape, Detail detail) {
  const Segments segments = detail == Detail::Fine ? kFine : kCoarse;
  switch (shape) {
    case engine::Shape::Box:
      return box();
    case engine::Shape::Sphere:
      return roundBody(0.5f, segments);
    case engine::Shape::Capsule:
      return roundBody(0.25f, segments);
    case engine::Shape::Cylinder:
      return cylinder(segments.around);
    case engine::Shape::Plane:
      return plane();
  }
  return box();
}

}  // namespace viewer
