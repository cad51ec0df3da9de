#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/service.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_cache.h"

namespace engine {

class World;
class NavAgent;
class SceneObject;

// The world's navigation: a mesh made from the static colliders of a scene when it loads,
// and one Detour crowd that steers every enabled NavAgent over it in the frame's agents
// phase, on game time.
//
// The mesh: planes, and boxes tagged "Ground", are walked on; other static boxes are
// buildings, cut out of it with an agent's radius to spare (see collectNavGeometry for how
// endless planes are cut to size). Each scene file is looked at once per world: loading it
// again takes the mesh it gave. A mesh is built once for the same geometry and settings,
// in the world's NavMeshCache (WorldConfig::navMeshes, else one of its own). The mesh in use
// is the last one a loaded scene brought; it goes when that scene unloads. Without a mesh,
// agents walk straight.
class Navigation final : public WorldService {
 public:
  explicit Navigation(World& world, NavMeshSettings settings = {});
  ~Navigation() override;
  Navigation(const Navigation&) = delete;
  Navigation& operator=(const Navigation&) = delete;

  // Makes the mesh now from the static colliders of every loaded scene, for scenes made in
  // code. It stays until another mesh replaces it.
  void buildFromLoadedScenes();

  [[nodiscard]] const NavMesh* mesh() const { return mesh_.get(); }
  // How many meshes this world made so far: a scene taken from a cache makes none.
  [[nodiscard]] int meshBuilds() const { return builds_; }
  [[nodiscard]] size_t agentCount() const { return agents_.size(); }
  // The path queries asked for the agents so far, over every crowd.
  [[nodiscard]] PathQueries pathQueries() const;

  void animate(float dt) override;
  void sceneLoaded(Scene& scene) override;
  void sceneUnloading(Scene& scene) override;

  // Used by the agents.
  void add(NavAgent& agent);
  void remove(NavAgent& agent);
  bool setDestination(NavAgent& agent, glm::vec3 target);
  void stoppedChanged(NavAgent& agent);

 private:
  std::shared_ptr<NavMesh> build(const std::vector<SceneObject*>& roots, const std::string& source);
  std::shared_ptr<NavMesh> meshOf(NavGeometry geometry, const std::string& source);
  void useMesh(std::shared_ptr<NavMesh> mesh, const Scene* owner);
  void makeCrowd(int capacity, float maxRadius);
  void dropCrowd();
  void join(NavAgent& agent);
  void leave(NavAgent& agent);
  void follow(NavAgent& agent);
  void place(NavAgent& agent, float dt);
  void walkStraight(NavAgent& agent, float dt);
  bool head(NavAgent& agent, glm::vec3 target);
  [[nodiscard]] static float slack(const NavAgent& agent);

  World& world_;
  NavMeshSettings settings_;
  std::shared_ptr<NavMeshCache> meshes_;
  std::map<std::string, std::shared_ptr<NavMesh>, std::less<>> cache_;  // by scene file
  std::shared_ptr<NavMesh> mesh_;
  const Scene* meshScene_ = nullptr;  // the scene whose unloading takes the mesh away
  std::unique_ptr<NavCrowd> crowd_;   // over mesh_, when there is one
  std::vector<NavAgent*> agents_;     // enabled agents: each leaves on disable
  PathQueries pastQueries_;           // of the crowds made before this one
  int builds_ = 0;
};

}  // namespace engine
