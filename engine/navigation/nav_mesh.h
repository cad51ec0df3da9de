#pragma once

#include <memory>

class dtNavMesh;

namespace engine {

struct NavGeometry;

// How finely a mesh is built and for which agent: the mesh keeps this agent's radius clear
// of walls and obstacles, and leaves out places lower than its height or steeper than the
// slope. Agents of another radius still keep to this mesh.
struct NavMeshSettings {
  float cellSize = 0.3f;    // metres across a voxel
  float cellHeight = 0.2f;  // metres up a voxel
  float agentHeight = 2.0f;
  float agentRadius = 0.5f;
  float agentClimb = 0.4f;  // the highest step walked up
  float maxSlope = 45.0f;   // degrees

  bool operator==(const NavMeshSettings&) const = default;
};

// A built navigation mesh: one Detour tile over the whole scene.
class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  [[nodiscard]] dtNavMesh& detour() const { return *mesh_; }
  [[nodiscard]] int polygonCount() const;

 private:
  struct Free {
    void operator()(dtNavMesh* mesh) const;
  };
  std::unique_ptr<dtNavMesh, Free> mesh_;
  friend std::shared_ptr<NavMesh> buildNavMesh(const NavGeometry&, const NavMeshSettings&);
};

// Runs Recast over the geometry and hands the result to Detour. Null when nothing in it is
// walkable; throws NavBuildError when a stage fails.
[[nodiscard]] std::shared_ptr<NavMesh> buildNavMesh(const NavGeometry& geometry,
                                                    const NavMeshSettings& settings);

}  // namespace engine
