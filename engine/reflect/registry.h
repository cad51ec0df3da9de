#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/reflect.h"

namespace engine {

// The types that scene files and scripts may name: components, records with static
// members, and asset records. Each module lists its own types in one place; a type's bases
// come with it (Collider with BoxCollider, Component with any component), so that "this
// kind or one derived from it" can be named.
class TypeRegistry {
 public:
  template <class T>
  TypeRegistry& add() {
    for (const TypeInfo* info = &typeOf<T>(); info != nullptr; info = info->base) {
      byName_[info->name] = info;
    }
    return *this;
  }
  [[nodiscard]] const TypeInfo* find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
  }
  [[nodiscard]] std::vector<const TypeInfo*> all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : byName_) out.push_back(info);
    return out;
  }

 private:
  std::map<std::string, const TypeInfo*, std::less<>> byName_;
};

// The engine's own types (widgets, audio, tweens, ...).
void registerEngineTypes(TypeRegistry& registry);

class World;
// The engine's own world services (audio mixer, tweens), added to every world.
void addEngineServices(World& world);

}  // namespace engine
