#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace engine {
class World;
class Camera;
}  // namespace engine

namespace viewer {

// Where the world is seen from: a view and a projection, and the eye for the fog.
struct ViewPoint {
  glm::mat4 viewProjection{1.0f};
  glm::vec3 eye{0.0f};
  float fogDistance = 400.0f;
  float lens = 1.0f;  // the projection's vertical scale: a length at unit depth in half-heights

  // Whether the world is shown mirrored, as the engine's left-handed cameras show it.
  [[nodiscard]] bool mirrors() const;
  // The point in window pixels (from the top left), or none when behind the eye.
  [[nodiscard]] std::optional<glm::vec3> toWindow(glm::vec3 point, glm::vec2 window) const;
};

// What a view can see: its six planes, and the fog that hides what is beyond it.
class Frustum {
 public:
  explicit Frustum(const ViewPoint& view);
  // Whether any of the sphere is in the view and short of the fog's end.
  [[nodiscard]] bool sees(glm::vec3 centre, float radius) const;
  // The sphere's radius on screen as a share of half the view's height.
  [[nodiscard]] float shownRadius(glm::vec3 centre, float radius) const;

 private:
  ViewPoint view_;
  std::array<glm::vec4, 6> planes_{};
};

// The camera the world is shown through: of the enabled ones on active objects, the last
// in load order, as a form's own camera enabled after the main one draws over it. Or null.
[[nodiscard]] const engine::Camera* activeCamera(engine::World& world);
// The active camera as a view of a window of that aspect; a look at the middle of
// the scene when there is none.
[[nodiscard]] ViewPoint cameraView(engine::World& world, float aspect);
// Straight down on the point, span metres across.
[[nodiscard]] ViewPoint mapView(glm::vec3 centre, float span);

}  // namespace viewer
