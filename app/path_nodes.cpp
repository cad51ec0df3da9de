/*
 * Builds the nodes that a path is walked through. The function at makes a node of a kind with its
 * path text, and the other makers add what that kind needs; reflectedMember turns a name into a
 * field, property or keyed node, and componentField adds the component it belongs to. Nodes refer
 * to objects, components and types by plain pointer, so those must outlive them, while a
 * property's copy is kept alive by the node.
 */
#include "app/path_nodes.h"

#include <fmt/format.h>

#include "app/builtin_members.h"
#include "app/script_error.h"
#include "engine/reflect/registry.h"

namespace mechshift {

using engine::Component;
using engine::Kind;
using engine::SceneObject;
using engine::TypeInfo;
using engine::Value;

namespace {

// Each step costs the same however long the path grows.
constexpr size_t kMostShown = 200;
constexpr std::string_view kCut = "...";

}  // namespace

std::string shown(std::string where) {
  // 200 characters stay whole; 201 become the first 200 plus the three dots, 203 in all. Being
  // over the limit is how past recognises a path that was cut.
  if (where.size() > kMostShown) where.replace(kMostShown, std::string::npos, kCut);
  return where;
}

std::string past(const std::string& where, std::string_view step) {
  if (where.size() > kMostShown) return where;  // cut already
  return shown(where + std::string(step));
}

Node at(Node::Kind kind, std::string where) {
  Node n;
  n.kind = kind;
  n.where = std::move(where);
  return n;
}
Node missing(std::string where, std::string why) {
  Node n = at(Node::Kind::Missing, std::move(where));
  n.why = std::move(why);
  return n;
}
Node objectNode(SceneObject& object, std::string where, Node::Kind kind) {
  Node n = at(kind, std::move(where));
  n.object = &object;
  return n;
}
Node componentNode(Component& component, std::string where) {
  Node n = at(Node::Kind::Component, std::move(where));
  n.component = &component;
  return n;
}
Node dataNode(const TypeInfo& type, void* addr, std::string where) {
  Node n = at(Node::Kind::Data, std::move(where));
  n.type = &type;
  n.addr = addr;
  return n;
}
Node computed(Value value, std::string where, std::function<void(const Value&)> setter) {
  Node n = at(Node::Kind::Computed, std::move(where));
  n.value = std::move(value);
  n.setter = std::move(setter);
  return n;
}

namespace {

// A view is walked as a copy of it, made now.
Node propertyNode(const engine::PropertyInfo& prop, void* owner, const std::string& where) {
  if (prop.copy) {
    // held owns the memory that addr points into; moving it into the node keeps that address
    // valid, and a set copy also makes Resolver::write refuse the data.
    std::shared_ptr<void> held = prop.copy(owner);
    Node n = dataNode(*prop.type, held.get(), where);
    n.copy = std::move(held);
    return n;
  }
  std::function<void(const Value&)> setter;
  // Without a set function the setter stays empty, which leaves the node read-only. The lambda
  // keeps prop by reference and owner as a raw pointer, so both must outlive the node.
  if (prop.set) setter = [&prop, owner](const Value& v) { prop.set(owner, v); };
  return computed(prop.get(owner), where, std::move(setter));
}

}  // namespace

// A field or property of a record or component by name; owner as the reflection wants it.
std::optional<Node> reflectedMember(const TypeInfo& type, void* owner, const std::string& name,
                                    const std::string& where) {
  // A field hides a property of the same name, and a property hides a keyed member.
  if (const engine::FieldInfo* field = type.findField(name)) {
    if (field->secret) throw ScriptError(where + " is a secret: scripts may not read or write it");
    return dataNode(*field->type, field->address(owner), where);
  }
  if (const engine::PropertyInfo* prop = type.findProperty(name)) {
    return propertyNode(*prop, owner, where);
  }
  if (const engine::KeyedInfo* keyed = type.findKeyed(name)) {
    Node n = at(Node::Kind::Keyed, where);
    n.keyed = keyed;
    n.addr = owner;
    return n;
  }
  return std::nullopt;
}

void* ownerOf(Component& c) {
  return static_cast<void*>(&c);
}

// A member of a component: a write through it restores the component's invariants.
std::optional<Node> componentField(Component& c, const std::string& name,
                                   const std::string& where) {
  if (c.typeInfo() == nullptr) return std::nullopt;
  std::optional<Node> found = reflectedMember(*c.typeInfo(), ownerOf(c), name, where);
  if (found) found->owner = &c;
  return found;
}

bool isList(const Node& node) {
  return node.kind == Node::Kind::Data &&
         (node.type->kind == Kind::List || node.type->kind == Kind::Array);
}

}  // namespace mechshift
