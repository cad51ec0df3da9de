#include "autopilot/sight.h"

#include "autopilot/screen.h"
#include "engine/core/world.h"

namespace autopilot {

Sight::Sight(const engine::World& world) : world_(world) {
  for (engine::SceneObject* o : world.objectsInOrder()) {
    if (!o->activeInHierarchy()) continue;
    byName_.try_emplace(o->name(), o);
    if (o->tag() != "Untagged") byTag_[o->tag()].push_back(o);
    if (o->name().starts_with("HealthPickup")) pickups_.push_back(o);
  }
}

engine::SceneObject* Sight::shown(std::string_view name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

engine::SceneObject* Sight::tappable(std::string_view panel, std::string_view button) const {
  const engine::SceneObject* root = shown(panel);
  engine::SceneObject* found = root ? shownUnder(*root, button) : nullptr;
  return found != nullptr && canTap(*found) ? found : nullptr;
}

std::span<engine::SceneObject* const> Sight::tagged(std::string_view tag) const {
  const auto it = byTag_.find(tag);
  if (it == byTag_.end()) return {};
  return it->second;
}

}  // namespace autopilot
