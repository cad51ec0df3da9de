#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace mechshift {

// A built-in member of every object (`active`, `position`, ...) or of `engine`.
template <class Owner>
struct BuiltinMember {
  const char* name;
  engine::Value (*get)(Owner& owner);
  void (*set)(Owner& owner, const engine::Value& value);  // null: read-only
};

using ObjectMember = BuiltinMember<engine::SceneObject>;
using EngineMember = BuiltinMember<engine::World>;

[[nodiscard]] const ObjectMember* findObjectMember(std::string_view name);
[[nodiscard]] const EngineMember* findEngineMember(std::string_view name);
[[nodiscard]] std::vector<std::string> builtinObjectMemberNames();
[[nodiscard]] std::vector<std::string> engineMemberNames();

}  // namespace mechshift
