#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {

// Meshes already made, by what they were made from: the same geometry and settings give the
// same mesh, so a scene that did not change is built once. Worlds made one after another in
// a process (a relaunch) share one through WorldConfig::navMeshes; a world without one keeps
// its own. Meshes are only read once made, so worlds on other threads may share them too.
class NavMeshCache {
 public:
  // The mesh made from this geometry with these settings, or null.
  [[nodiscard]] std::shared_ptr<NavMesh> find(const NavGeometry& geometry,
                                              const NavMeshSettings& settings) const;
  void keep(NavGeometry geometry, const NavMeshSettings& settings, std::shared_ptr<NavMesh> mesh);

 private:
  // The whole input is kept beside its mesh: a hash that happens to match finds nothing.
  struct Entry {
    NavGeometry geometry;
    NavMeshSettings settings;
    std::shared_ptr<NavMesh> mesh;
  };
  mutable std::mutex mutex_;
  std::unordered_multimap<uint64_t, Entry> meshes_;  // by hash of geometry and settings
};

}  // namespace engine
