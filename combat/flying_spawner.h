#pragma once

#include <vector>

#include "combat/spawn_point.h"
#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace combat {

// Keeps up to max flying enemies in the air once play has started: every two seconds it
// tries one random spawn point, and a free one gets a flyer that follows the point's path.
// A point stays occupied until its flyer dies. One per scene.
class FlyingSpawnner final : public engine::Component {
  MECHSHIFT_TYPE(FlyingSpawnner);

 public:
  static constexpr double kFirstSpawn = 1.0;
  static constexpr double kSpawnInterval = 2.0;

  int max = 0;
  int current = 0;                          // spawned and not yet dead
  engine::Ref<engine::SceneObject> dragon;  // the flyer's template
  std::vector<engine::Ref<SpawnPoint>> spawnPoints;
  std::vector<engine::Ref<engine::SceneObject>> enemiesSpawnned;  // in spawn order, kept

  // One spawn attempt.
  void Spawn();
  // The flyer spawned at spawnPoints[no] has died.
  void OnDeath(int no);
  // Whether this spawner made that enemy.
  [[nodiscard]] bool hasSpawned(const engine::SceneObject& enemy) const;

 protected:
  void start() override;

 private:
  [[nodiscard]] bool maySpawn();
  void spawnAt(SpawnPoint& point, int index);
};

}  // namespace combat
