#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

// A navigation mesh that could not be made from a scene; place is the object path at fault,
// or empty when the scene as a whole is.
class NavBuildError : public std::runtime_error {
 public:
  NavBuildError(std::string place, const std::string& what)
      : std::runtime_error(what), place_(std::move(place)) {}
  [[nodiscard]] const std::string& place() const { return place_; }

 private:
  std::string place_;
};

// The triangles of a scene's static colliders: the input of a navigation mesh build.
struct NavGeometry {
  std::vector<float> vertices;  // x, y, z of each vertex
  std::vector<int> surfaces;    // triangles to walk on, where they are not too steep
  std::vector<int> obstacles;   // triangles never walked on: they only cut holes
  glm::vec3 boundsMin{0.0f};    // the volume the mesh covers
  glm::vec3 boundsMax{0.0f};

  [[nodiscard]] bool empty() const { return surfaces.empty(); }
};

// Gathers the static colliders under the roots: active, enabled, not triggers, on objects
// without a rigid body. Planes, and boxes on objects tagged "Ground", are surfaces; other
// boxes (buildings) are obstacles. Endless planes are cut to the first NavigationBounds
// under the roots if there is one, else to the boxes' extent plus a margin, else to a
// square around the plane's origin. Throws NavBuildError for bad bounds.
[[nodiscard]] NavGeometry collectNavGeometry(const std::vector<SceneObject*>& roots);

}  // namespace engine
