#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mechshift {

// One step after the root: `.member`, `[index]` or `:TypeName`.
struct PathStep {
  enum class Kind { Member, Index, Component };
  Kind kind = Kind::Member;
  std::string name;  // Member and Component
  size_t index = 0;  // Index
};

// A parsed value path: a root, then steps.
struct ValuePath {
  enum class Root { Engine, Object, Type };
  Root root = Root::Type;
  std::vector<std::string> objectNames;  // Object: names from a scene's root
  std::string typeName;                  // Type
  bool activeOnly = false;               // Type written with "!"
  std::vector<PathStep> steps;
  std::string text;  // as written
};

// Parses "engine.timeScale", "/Canvas/Panel:Button.interactable", "GameManager!.levels[2]";
// throws ScriptError naming what is wrong and where.
[[nodiscard]] ValuePath parseValuePath(std::string_view text);

}  // namespace mechshift
