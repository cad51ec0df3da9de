#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/value_path.h"
#include "engine/core/world.h"

namespace mechshift {

// What a value path, or its part up to a step, names. Pointers are valid until the world
// next changes; a node is used at once and dropped.
struct Node {
  enum class Kind { Missing, Engine, Object, Component, Data, Computed, Children, Keyed };
  Kind kind = Kind::Missing;
  std::string where;                                 // the path up to here, for messages
  std::string why;                                   // Missing: why nothing is there
  engine::SceneObject* object = nullptr;             // Object, Children
  engine::Component* component = nullptr;            // Component
  const engine::TypeInfo* type = nullptr;            // Data: the type of the value at addr
  void* addr = nullptr;                              // Data; Keyed: the owner
  std::shared_ptr<void> copy;                        // Data inside a view: read only
  const engine::KeyedInfo* keyed = nullptr;          // Keyed
  engine::Component* owner = nullptr;                // Data: the component holding it, if any
  engine::Value value;                               // Computed
  std::function<void(const engine::Value&)> setter;  // Computed; empty when read-only
};

// Resolves value paths against one world's live objects, components, statics and assets.
// Throws NamesNothing when a path names nothing, ScriptError when it cannot name anything
// (an unknown type or member).
class Resolver {
 public:
  explicit Resolver(engine::World& world) : world_(world) {}

  [[nodiscard]] Node resolve(std::string_view text) const;
  [[nodiscard]] Node resolve(const ValuePath& path) const;
  [[nodiscard]] engine::Value read(const Node& node) const;
  void write(const Node& node, const engine::Value& value) const;
  // The elements of a list or array node as values; empty when the node is no list.
  [[nodiscard]] std::optional<std::vector<engine::Value>> elements(const Node& node) const;
  // The object a node stands for: an object, a component's object, a reference's target.
  [[nodiscard]] engine::SceneObject& objectOf(const Node& node) const;
  // Follows a reference or an asset to what it names (Missing when it names none).
  [[nodiscard]] Node settle(const Node& node) const;

 private:
  [[nodiscard]] std::optional<Node> vectorComponent(const Node& node, const std::string& name,
                                                    const std::string& where) const;
  [[nodiscard]] Node root(const ValuePath& path, size_t& next) const;
  [[nodiscard]] Node typeRoot(const ValuePath& path, size_t& next) const;
  [[nodiscard]] Node objectRoot(const ValuePath& path) const;
  [[nodiscard]] Node apply(const Node& node, const PathStep& step) const;
  [[nodiscard]] Node member(const Node& node, const std::string& name) const;
  [[nodiscard]] Node objectMember(engine::SceneObject& object, const std::string& name,
                                  const std::string& where) const;
  [[nodiscard]] Node componentMember(engine::Component& component, const std::string& name,
                                     const std::string& where) const;
  [[nodiscard]] Node dataMember(const Node& node, const std::string& name) const;
  [[nodiscard]] Node index(const Node& node, size_t i) const;
  [[nodiscard]] Node componentOf(const Node& node, const std::string& typeName) const;

  engine::World& world_;
};

}  // namespace mechshift
