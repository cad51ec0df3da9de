#include "viewer/shape_mesh.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace viewer {
namespace {

glm::vec3 at(const std::vector<float>& vertices, uint32_t index, size_t offset) {
  const float* v = &vertices[index * 6 + offset];
  return {v[0], v[1], v[2]};
}

// The painter culls the faces turned away: a face wound the other way would vanish.
TEST(ViewerShapeMesh, EveryTriangleWindsClockwiseSeenFromOutside) {
  for (auto shape : {engine::Shape::Box, engine::Shape::Sphere, engine::Shape::Capsule,
                     engine::Shape::Cylinder, engine::Shape::Plane}) {
    for (Detail detail : {Detail::Fine, Detail::Coarse}) {
      const ShapeMesh mesh = shapeMesh(shape, detail);
      ASSERT_FALSE(mesh.indices.empty());
      int inward = 0;
      for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        const glm::vec3 face = glm::cross(at(mesh.vertices, b, 0) - at(mesh.vertices, a, 0),
                                          at(mesh.vertices, c, 0) - at(mesh.vertices, a, 0));
        // Poles' rings are points: their triangles have no area.
        if (glm::length(face) < 1e-7f) continue;
        if (glm::dot(face, at(mesh.vertices, a, 3)) > 0) ++inward;
      }
      EXPECT_EQ(inward, 0) << "shape " << static_cast<int>(shape) << " detail "
                           << static_cast<int>(detail);
    }
  }
}

}  // namespace
}  // namespace viewer
