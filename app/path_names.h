#pragma once

#include <string>
#include <vector>

namespace engine {
class SceneObject;
class TypeRegistry;
class World;
struct TypeInfo;
}  // namespace engine

namespace mechshift {

// The names that do exist where a path named one that does not, for "did you mean".

// Fields, properties and keyed members of the type and its bases.
[[nodiscard]] std::vector<std::string> memberNames(const engine::TypeInfo& type);
// The built-ins of every object and the members of the object's live components.
[[nodiscard]] std::vector<std::string> objectMemberNames(const engine::SceneObject& object);
[[nodiscard]] std::vector<std::string> typeNames(const engine::TypeRegistry& types);
// The root objects of every loaded scene; with a parent, its live children.
[[nodiscard]] std::vector<std::string> objectNames(engine::World& world,
                                                   const engine::SceneObject* parent);

}  // namespace mechshift
