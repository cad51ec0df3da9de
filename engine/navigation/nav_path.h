#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

class dtNavMeshQuery;

namespace engine {

class NavMesh;

// Path queries over one mesh, for whoever plans a way without being a crowd agent.
class NavPathFinder {
 public:
  explicit NavPathFinder(const NavMesh& mesh);
  ~NavPathFinder();
  NavPathFinder(const NavPathFinder&) = delete;
  NavPathFinder& operator=(const NavPathFinder&) = delete;

  [[nodiscard]] const NavMesh& mesh() const { return mesh_; }
  // The corners from the mesh point nearest from to the one nearest to, both included; empty
  // when either is off the mesh. A partial path (no way all along) ends where it got closest.
  [[nodiscard]] std::vector<glm::vec3> path(glm::vec3 from, glm::vec3 to) const;

 private:
  struct Free {
    void operator()(dtNavMeshQuery* query) const;
  };
  const NavMesh& mesh_;
  std::unique_ptr<dtNavMeshQuery, Free> query_;
};

}  // namespace engine
