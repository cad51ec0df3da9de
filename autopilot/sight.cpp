/*
 * Takes one snapshot of the shown objects in the loaded scenes and answers questions from it. The
 * constructor walks down from each root and lists parents before their children; lookups by name
 * scan that list, while tags and pickups are sorted out of it on first use. The list holds
 * pointers and views, not copies, so the objects must outlive it.
 */
#include "autopilot/sight.h"

#include <algorithm>

#include "autopilot/screen.h"
#include "engine/core/world.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace autopilot {

Sight::Sight(engine::World& world) : world_(world) {
  for (const engine::Scene* scene : world.scenes().loadedScenes()) {
    for (engine::SceneObject* root : scene->roots()) see(*root);
  }
}

// Whatever is below a hidden object is hidden too.
void Sight::see(engine::SceneObject& object) {
  if (!object.activeInHierarchy()) return;
  shown_.emplace_back(object.name(), &object);
  for (engine::SceneObject* child : object.children()) see(*child);
}

engine::SceneObject* Sight::shown(std::string_view name) const {
  const auto found = std::ranges::find(shown_, name, [](const auto& s) { return s.first; });
  return found == shown_.end() ? nullptr : found->second;
}

engine::SceneObject* Sight::tappable(std::string_view panel, std::string_view button) const {
  const engine::SceneObject* root = shown(panel);
  // Only the first shown match is tested: if it cannot be tapped, another of the same name is not
  // tried.
  engine::SceneObject* found = root ? shownUnder(*root, button) : nullptr;
  return found != nullptr && canTap(*found) ? found : nullptr;
}

std::span<engine::SceneObject* const> Sight::tagged(std::string_view tag) const {
  gatherTagged();
  const auto it = byTag_.find(tag);
  if (it == byTag_.end()) return {};
  return it->second;
}

const std::vector<engine::SceneObject*>& Sight::pickups() const {
  gatherTagged();
  return pickups_;
}

void Sight::gatherTagged() const {
  // Both collections are filled in one go, and the flag keeps a second call from adding every
  // object twice.
  if (gathered_) return;
  gathered_ = true;
  for (const auto& [name, o] : shown_) {
    if (o->tag() != "Untagged") byTag_[o->tag()].push_back(o);
    if (name.starts_with("HealthPickup")) pickups_.push_back(o);
  }
}

}  // namespace autopilot
