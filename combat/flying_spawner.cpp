/*
 * A repeating call runs Spawn, which draws one point and, if that is free, marks it occupied,
 * places a flyer there and counts it in current. The point's index travels with the flyer in its
 * SpawnInformation, and OnDeath takes an index back to free the point and lower the count. A
 * failed draw is not retried before the next interval, so spawning slows as more points are taken.
 */
#include "combat/flying_spawner.h"

#include <algorithm>

#include "combat/spawn_information.h"
#include "gameplay/play_controller.h"
#include "platform/waypoints/waypoint_mover.h"
#include "platform/waypoints/waypoint_path.h"

namespace combat {

void FlyingSpawnner::reflect(engine::Reflect<FlyingSpawnner>& r) {
  r.singleton(engine::SingletonRule::KeepFirst)
      .field("max", &FlyingSpawnner::max)
      .field("current", &FlyingSpawnner::current)
      .field("dragon", &FlyingSpawnner::dragon)
      .field("spawnPoints", &FlyingSpawnner::spawnPoints)
      .field("enemiesSpawnned", &FlyingSpawnner::enemiesSpawnned)
      .op("Spawn", &FlyingSpawnner::Spawn)
      .op("OnDeath", &FlyingSpawnner::OnDeath);
}

void FlyingSpawnner::start() {
  invokeRepeating("Spawn", engine::gameSeconds(kFirstSpawn), engine::gameSeconds(kSpawnInterval));
}

void FlyingSpawnner::Spawn() {
  if (!maySpawn()) return;
  // maySpawn has ruled out an empty list, so there is at least one index to draw.
  const int index = world().random().range(0, static_cast<int>(spawnPoints.size()));
  SpawnPoint* point = spawnPoints[index].get();
  // A destroyed point wastes the draw, as an occupied one does.
  if (point == nullptr || point->currentState == WaypointData::occupied) return;
  spawnAt(*point, index);
}

bool FlyingSpawnner::maySpawn() {
  const auto* game = gameplay::playController(world());
  if (game == nullptr || !game->spawningStarted() || current >= max) return false;
  return !spawnPoints.empty() && dragon;
}

void FlyingSpawnner::spawnAt(SpawnPoint& point, int index) {
  point.currentState = WaypointData::occupied;
  const engine::SceneObject& at = point.sceneObject();
  engine::SceneObject& enemy = world().instantiate(*dragon, at.position(), at.rotation());
  if (auto* info = enemy.find<SpawnInformation>()) info->wayPointIndex = index;
  if (auto* mover = enemy.find<platform::WaypointMover>()) {
    // The path is sought from the point upwards, so a point placed under a WaypointPath sends its
    // flyer along that path.
    mover->setPath(at.findInParents<platform::WaypointPath>());
  }
  enemiesSpawnned.emplace_back(enemy);
  ++current;
}

void FlyingSpawnner::OnDeath(int no) {
  // The count drops even when the index names no point. With max and current both 3, this is what
  // lets the next Spawn go ahead.
  --current;
  // An index from a scene or a script may name no point at all.
  if (no < 0 || no >= static_cast<int>(spawnPoints.size())) return;
  if (SpawnPoint* point = spawnPoints[no].get()) point->currentState = WaypointData::free;
}

// Compares object addresses, so another copy of the same template does not match.
bool FlyingSpawnner::hasSpawned(const engine::SceneObject& enemy) const {
  return std::ranges::any_of(enemiesSpawnned, [&](const engine::Ref<engine::SceneObject>& e) {
    return e.get() == &enemy;
  });
}

}  // namespace combat
