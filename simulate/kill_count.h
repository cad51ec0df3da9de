#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "simulate/driver.h"
#include "simulate/level_model.h"

namespace simulate {

class JsonFile;

// Where the game keeps its enemies' deaths: the component on each enemy, the field set once
// its death has paid, the field of its kind, and the level model's name for each kind.
struct KillsRoad {
  std::string component, dead, kind;
  std::map<std::string, std::string> kindNames;
  [[nodiscard]] bool known() const { return !component.empty(); }
};

// Counts the enemies the game has marked dead, each once, by the model's enemy kinds. Looked
// at every frame: a dead enemy stays a few frames before the game removes it.
class KillCount {
 public:
  KillCount(const KillsRoad& road, const std::vector<EnemyKind>& modelKinds);

  void look(const Driver& driver);
  [[nodiscard]] const std::vector<int>& byKind() const { return counts_; }

 private:
  const KillsRoad& road_;
  std::map<std::string, size_t> kindOfName_;  // the game's kind: the model's index
  std::set<const engine::Component*> counted_;
  std::vector<int> counts_;
};

// The optional "kills" object of a road; none known when it is not there.
[[nodiscard]] KillsRoad readKillsRoad(const JsonFile& file);

}  // namespace simulate
