#pragma once

#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class World;
class SceneObject;
}  // namespace engine

namespace autopilot {

// One look at the screen: every shown object by name and by tag, gathered in one walk over
// the world, so that a decision asks for many things at the cost of one pass. It lives no
// longer than the decision it serves (the names it keeps are the objects' own).
class Sight {
 public:
  explicit Sight(const engine::World& world);

  [[nodiscard]] const engine::World& world() const { return world_; }
  // The first shown object of that name (active in the hierarchy); null when none.
  [[nodiscard]] engine::SceneObject* shown(std::string_view name) const;
  // A button a finger can tap, named so, under the shown panel; null when there is none.
  [[nodiscard]] engine::SceneObject* tappable(std::string_view panel,
                                              std::string_view button) const;
  // The shown objects carrying the tag, in the world's order.
  [[nodiscard]] std::span<engine::SceneObject* const> tagged(std::string_view tag) const;
  // Health pickups lying about.
  [[nodiscard]] const std::vector<engine::SceneObject*>& pickups() const { return pickups_; }

 private:
  const engine::World& world_;
  std::unordered_map<std::string_view, engine::SceneObject*> byName_;
  std::unordered_map<std::string_view, std::vector<engine::SceneObject*>> byTag_;
  std::vector<engine::SceneObject*> pickups_;
};

}  // namespace autopilot
