/*
 * Collects the names that exist at one spot, as copies, to be offered when a lookup fails.
 * Duplicates stay in: a member found on two components is listed twice. Nothing is sorted or
 * filtered by similarity here.
 */
#include "app/path_names.h"

#include "app/builtin_members.h"
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/reflect/registry.h"
#include "engine/scene/scene_manager.h"

namespace mechshift {

std::vector<std::string> memberNames(const engine::TypeInfo& type) {
  std::vector<std::string> names;
  // Own members come before inherited ones.
  for (const engine::TypeInfo* t = &type; t != nullptr; t = t->base) {
    for (const auto& f : t->fields) names.push_back(f.name);
    for (const auto& p : t->properties) names.push_back(p.name);
    for (const auto& k : t->keyed) names.push_back(k.name);
  }
  return names;
}

std::vector<std::string> objectMemberNames(const engine::SceneObject& object) {
  std::vector<std::string> names = builtinObjectMemberNames();
  // These three are handled in Resolver's own code, apart from the built-in table, so a new
  // special name there has to be added here too.
  names.insert(names.end(), {"child", "exists", "enabled"});
  for (const auto& c : object.components()) {
    if (c->isDestroyed() || c->typeInfo() == nullptr) continue;
    const std::vector<std::string> own = memberNames(*c->typeInfo());
    names.insert(names.end(), own.begin(), own.end());
  }
  return names;
}

std::vector<std::string> typeNames(const engine::TypeRegistry& types) {
  std::vector<std::string> names;
  for (const engine::TypeInfo* type : types.all()) names.push_back(type->name);
  return names;
}

std::vector<std::string> objectNames(engine::World& world, const engine::SceneObject* parent) {
  std::vector<std::string> names;
  // With a parent, an empty result means it has no live children; the roots are not used instead.
  if (parent != nullptr) {
    for (const engine::SceneObject* child : parent->children()) {
      if (!child->isDestroyed()) names.push_back(child->name());
    }
    return names;
  }
  for (engine::Scene* scene : world.scenes().loadedScenes()) {
    for (const engine::SceneObject* root : scene->roots()) {
      if (!root->isDestroyed()) names.push_back(root->name());
    }
  }
  return names;
}

}  // namespace mechshift
