#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/navigation/nav_mesh.h"

namespace engine {

// Meshes built from scene files, shared by worlds that read the same content: a simulated
// population launches the game thousands of times, each launch building the same meshes.
// Worlds may run on several threads; a mesh is only read once built.
class NavMeshCache {
 public:
  [[nodiscard]] std::shared_ptr<NavMesh> find(const std::string& file) const {
    const std::lock_guard lock(mutex_);
    const auto it = meshes_.find(file);
    return it == meshes_.end() ? nullptr : it->second;
  }
  void keep(const std::string& file, std::shared_ptr<NavMesh> mesh) {
    const std::lock_guard lock(mutex_);
    meshes_.emplace(file, std::move(mesh));
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<NavMesh>, std::less<>> meshes_;
};

}  // namespace engine
