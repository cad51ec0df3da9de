/*
 * Fills the streets by copying random templates onto random paths. Enabling schedules Populate,
 * which runs topUp for cars and then for pedestrians with their own lists, counter and maximum.
 * Each missing one goes through spawn, which places the copy on a waypoint and hands the path to
 * its WaypointMover, which does the moving from then on.
 */
#include "platform/traffic/traffic_manager.h"

#include "engine/core/world.h"
#include "platform/waypoints/waypoint.h"
#include "platform/waypoints/waypoint_mover.h"
#include "platform/waypoints/waypoint_path.h"

namespace platform {

namespace {

// The live entries, so that a destroyed template or path is never drawn.
template <class T, class Keep>
std::vector<T*> usable(const std::vector<engine::Ref<T>>& refs, Keep keep) {
  std::vector<T*> out;
  for (const engine::Ref<T>& ref : refs) {
    if (T* target = ref.get(); target != nullptr && keep(*target)) out.push_back(target);
  }
  return out;
}

// Needs a non-empty list: topUp returns early when either list is empty and keeps only paths that
// have points for spawn.
template <class T>
T& pick(engine::World& world, const std::vector<T*>& from) {
  return *from[world.random().range(0, static_cast<int>(from.size()))];
}

}  // namespace

void TrafficManager::reflect(engine::Reflect<TrafficManager>& r) {
  r.field("carTemplates", &TrafficManager::carTemplates)
      .field("pedestrianTemplates", &TrafficManager::pedestrianTemplates)
      .field("carPaths", &TrafficManager::carPaths)
      .field("walkPaths", &TrafficManager::walkPaths)
      .field("maxCars", &TrafficManager::maxCars)
      .field("maxPedestrians", &TrafficManager::maxPedestrians)
      .field("liveCars", &TrafficManager::liveCars)
      .field("livePedestrians", &TrafficManager::livePedestrians)
      .field("populateInterval", &TrafficManager::populateInterval)
      .op("Populate", &TrafficManager::Populate)
      .singleton(engine::SingletonRule::TakeLatest);
}

void TrafficManager::onEnable() {
  // Calls outlive a disable, so a second enable must not start a second round of them.
  cancelInvoke("Populate");
  // The interval is read here, so a later change to populateInterval waits for the next enable.
  invokeRepeating("Populate", engine::gameSeconds(0), engine::gameSeconds(populateInterval));
}

void TrafficManager::Populate() {
  topUp(carTemplates, carPaths, liveCars, maxCars);
  topUp(pedestrianTemplates, walkPaths, livePedestrians, maxPedestrians);
}

void TrafficManager::topUp(const std::vector<engine::Ref<engine::SceneObject>>& templates,
                           const std::vector<engine::Ref<WaypointPath>>& paths, int& live,
                           int max) {
  const auto originals = usable(templates, [](const engine::SceneObject&) { return true; });
  const auto routes = usable(paths, [](const WaypointPath& p) { return p.count() > 0; });
  if (originals.empty() || routes.empty()) return;
  // live is the public counter itself: at 7 with a max of 10 this makes three copies and leaves it
  // at 10; at or above max it makes none.
  for (; live < max; ++live) spawn(pick(world(), originals), pick(world(), routes));
}

void TrafficManager::spawn(const engine::SceneObject& original, WaypointPath& path) {
  // A random start point spreads the copies along the path instead of stacking them at its
  // beginning.
  const glm::vec3 start = pick(world(), path.waypoints()).position();
  engine::SceneObject& copy = world().instantiate(original, start, original.rotation());
  WaypointMover* mover = copy.find<WaypointMover>();
  if (mover == nullptr) mover = &copy.add<WaypointMover>();
  // Must follow the placing: setPath heads for the point nearest to where the object now stands.
  mover->setPath(&path);
}

}  // namespace platform
