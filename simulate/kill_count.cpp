/*
 * Turns the death flags on the game's enemies into counts by the level model's kinds. Each look()
 * compares the enemies dead now with those dead at the look before and counts only the new ones,
 * so looks must come often enough to catch an enemy between its death and its removal.
 */
#include "simulate/kill_count.h"

#include <fmt/format.h>

#include "simulate/json_file.h"
#include "simulate/sim_error.h"

namespace simulate {

KillCount::KillCount(const KillsRoad& road, const std::vector<EnemyKind>& modelKinds)
    : road_(road), counts_(modelKinds.size(), 0) {
  // A game kind whose model name matches no model kind is left out here without complaint; look()
  // throws once such an enemy dies.
  for (const auto& [gameKind, modelName] : road.kindNames) {
    for (size_t k = 0; k < modelKinds.size(); ++k) {
      if (modelKinds[k].name == modelName) kindOfName_[gameKind] = k;
    }
  }
}

void KillCount::look(const Driver& driver) {
  std::set<const engine::Component*> dead;
  for (engine::Component* enemy : driver.components(road_.component)) {
    if (!driver.read(*enemy, {road_.dead}).boolean) continue;
    // Noted before the test below, so an enemy counted earlier stays in the set while it is still
    // there.
    dead.insert(enemy);
    if (counted_.count(enemy) != 0) continue;
    const std::string kind = driver.read(*enemy, {road_.kind}).text;
    const auto k = kindOfName_.find(kind);
    if (k == kindOfName_.end()) {
      throw SimError(
          fmt::format("an enemy of kind {} died, which the level model does not know", kind));
    }
    ++counts_[k->second];
  }
  // Only the dead still there are kept: a removed enemy's place may hold a new one later.
  counted_ = std::move(dead);
}

KillsRoad readKillsRoad(const JsonFile& file) {
  KillsRoad road;
  if (!file.has("/kills")) return road;
  road.component = file.text("/kills/component");
  road.dead = file.text("/kills/dead");
  road.kind = file.text("/kills/kind");
  for (const auto& [kind, name] : file.at("/kills/kinds").items()) {
    road.kindNames[kind] = file.text("/kills/kinds/" + kind);
  }
  return road;
}

}  // namespace simulate
