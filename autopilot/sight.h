#pragma once

#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class World;
class SceneObject;
}  // namespace engine

namespace autopilot {

// One look at the screen: the shown objects, gathered in one walk that passes over what is
// hidden, so that a decision asks for many things at the cost of one pass. Names are matched
// as they are asked for, not indexed: a look asks for a few of many. It lives no longer than
// the decision it serves.
class Sight {
 public:
  // Reads the world and nothing else; it walks the loaded scenes, which only a world that
  // may change hands out.
  explicit Sight(engine::World& world);

  [[nodiscard]] const engine::World& world() const { return world_; }
  // The first shown object of that name (active in the hierarchy); null when none.
  [[nodiscard]] engine::SceneObject* shown(std::string_view name) const;
  // A button a finger can tap, named so, under the shown panel; null when there is none.
  [[nodiscard]] engine::SceneObject* tappable(std::string_view panel,
                                              std::string_view button) const;
  // The shown objects carrying the tag, in the world's order.
  [[nodiscard]] std::span<engine::SceneObject* const> tagged(std::string_view tag) const;
  // Health pickups lying about.
  [[nodiscard]] const std::vector<engine::SceneObject*>& pickups() const;

 private:
  void see(engine::SceneObject& object);
  // Only a fight asks for tags and pickups: they are gathered when first asked for.
  void gatherTagged() const;

  const engine::World& world_;
  // In the world's order, by name: few objects are shown, so a scan beats an index made each look.
  std::vector<std::pair<std::string_view, engine::SceneObject*>> shown_;
  mutable bool gathered_ = false;
  mutable std::unordered_map<std::string_view, std::vector<engine::SceneObject*>> byTag_;
  mutable std::vector<engine::SceneObject*> pickups_;
};

}  // namespace autopilot
