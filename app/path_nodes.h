#pragma once

// Making the nodes of a path, step by step (Resolver's helpers).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/builtin_members.h"
#include "app/path_resolver.h"

namespace mechshift {

// The path up to a step, as messages show it: a very long one is cut short.
[[nodiscard]] std::string shown(std::string where);
[[nodiscard]] std::string past(const std::string& where, std::string_view step);

[[nodiscard]] Node at(Node::Kind kind, std::string where);
[[nodiscard]] Node missing(std::string where, std::string why);
[[nodiscard]] Node objectNode(engine::SceneObject& object, std::string where,
                              Node::Kind kind = Node::Kind::Object);
[[nodiscard]] Node componentNode(engine::Component& component, std::string where);
[[nodiscard]] Node dataNode(const engine::TypeInfo& type, void* addr, std::string where);
[[nodiscard]] Node computed(engine::Value value, std::string where,
                            std::function<void(const engine::Value&)> setter = {});

template <class Owner>
Node builtin(const BuiltinMember<Owner>& m, Owner& owner, std::string where) {
  std::function<void(const engine::Value&)> setter;
  if (m.set) setter = [set = m.set, &owner](const engine::Value& v) { set(owner, v); };
  return computed(m.get(owner), std::move(where), std::move(setter));
}

// A field, property or keyed member of a record or component by name; owner as the
// reflection wants it (a Component* for components).
[[nodiscard]] std::optional<Node> reflectedMember(const engine::TypeInfo& type, void* owner,
                                                  const std::string& name,
                                                  const std::string& where);
[[nodiscard]] void* ownerOf(engine::Component& c);
// A member of a component: a write through it restores the component's invariants.
[[nodiscard]] std::optional<Node> componentField(engine::Component& c, const std::string& name,
                                                 const std::string& where);
[[nodiscard]] bool isList(const Node& node);

}  // namespace mechshift
