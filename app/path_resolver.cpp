/*
 * Turns a path's text into a node and reads or writes what the node stands for. resolve asks root
 * for the starting node, then takes the steps in turn: settle follows a reference to its target,
 * and apply sends the step to member, index or componentOf. An unknown type or member name raises
 * a ScriptError, whereas an absent object, component, entry or reference target becomes a Missing
 * node, which raises NamesNothing once a further step, a read or a write needs it. Nodes point
 * into the live world, so use them before that world changes.
 */
#include "app/path_resolver.h"

#include <tuple>

#include <fmt/format.h>

#include "app/builtin_members.h"
#include "app/path_names.h"
#include "app/path_nodes.h"
#include "app/script_error.h"
#include "app/suggest.h"
#include "engine/reflect/registry.h"
#include "engine/scene/content_error.h"
#include "engine/scene/scene_manager.h"

namespace mechshift {

using engine::Component;
using engine::Kind;
using engine::SceneObject;
using engine::TypeInfo;
using engine::Value;

Node Resolver::resolve(std::string_view text) const {
  return resolve(parseValuePath(text));
}

Node Resolver::resolve(const ValuePath& path) const {
  // root may consume a step itself: a static field uses up the first one and sets next to 1, so
  // that it is not applied twice.
  size_t next = 0;
  Node node = root(path, next);
  for (; next < path.steps.size(); ++next) {
    const PathStep& step = path.steps[next];
    // Handled before the Missing test below, so that it can answer for something absent.
    // /Gone.exists gives false, but in /Gone.child.exists the step child already throws.
    if (step.kind == PathStep::Kind::Member && step.name == "exists") {
      node = computed(Value::of(settle(node).kind != Node::Kind::Missing),
                      past(node.where, ".exists"));
      continue;
    }
    // Members and components are those of what a reference names; indexes are the list's.
    const Node current = step.kind == PathStep::Kind::Index ? node : settle(node);
    // Reached when another step follows; a path that ends on something absent returns the Missing
    // node and leaves the decision to the caller.
    if (current.kind == Node::Kind::Missing) {
      throw NamesNothing(fmt::format("{} names nothing: {}", path.text, current.why));
    }
    node = apply(current, step);
  }
  return node;
}

Node Resolver::root(const ValuePath& path, size_t& next) const {
  switch (path.root) {
    case ValuePath::Root::Engine:
      return at(Node::Kind::Engine, "engine");
    case ValuePath::Root::Object:
      return objectRoot(path);
    case ValuePath::Root::Type:
      return typeRoot(path, next);
  }
  return {};
}

Node Resolver::typeRoot(const ValuePath& path, size_t& next) const {
  const TypeInfo* type = world_.types().find(path.typeName);
  if (type == nullptr) {
    throw ScriptError(fmt::format("no type named \"{}\"{}", path.typeName,
                                  didYouMean(path.typeName, typeNames(world_.types()))));
  }
  const std::string where = path.typeName + (path.activeOnly ? "!" : "");
  // Static fields are tried before the component check, so a type that is no component can still
  // start a path through them.
  if (!path.steps.empty() && path.steps[0].kind == PathStep::Kind::Member) {
    if (const engine::StaticFieldInfo* s = type->findStatic(path.steps[0].name)) {
      next = 1;
      return dataNode(*s->type, s->address(world_), past(where, "." + s->name));
    }
  }
  if (type->kind != Kind::Component) {
    throw ScriptError(
        fmt::format("{} is no component type (and has no such static field)", path.typeName));
  }
  // The first match in the world's order wins, so the path names one component however many there
  // are; with activeOnly, those on inactive objects are passed over.
  for (Component* c : world_.componentsInOrder()) {
    if (c->isDestroyed() || (path.activeOnly && !c->sceneObject().activeInHierarchy())) continue;
    if (type->fromComponent(c) != nullptr) return componentNode(*c, where);
  }
  return missing(where, fmt::format("no live {}{}", path.activeOnly ? "active " : "", type->name));
}

Node Resolver::objectRoot(const ValuePath& path) const {
  // The deepest object found on the way, for the names near the one that was not.
  const SceneObject* deepest = nullptr;
  size_t found = 0;
  for (engine::Scene* scene : world_.scenes().loadedScenes()) {
    for (SceneObject* root : scene->roots()) {
      // Roots may share a name, so a failed descent goes on to the next one: for /Robot/Arm/Hand,
      // a first Robot without Arm gives i = 1, a second with Arm but no Hand gives i = 2, and the
      // suggestions then come from Arm's children.
      if (root->isDestroyed() || root->name() != path.objectNames.front()) continue;
      SceneObject* object = root;
      size_t i = 1;
      for (; i < path.objectNames.size(); ++i) {
        SceneObject* child = object->findChild(path.objectNames[i]);
        if (child == nullptr) break;
        object = child;
      }
      if (i == path.objectNames.size()) return objectNode(*object, shown(object->path()));
      // Both change together because found indexes the first name that deepest lacks; the strict
      // comparison keeps the earlier object on a tie.
      if (i > found) std::tie(deepest, found) = std::pair(object, i);
    }
  }
  std::string where;
  for (const std::string& name : path.objectNames) where += "/" + name;
  // In range, as a full match has returned already. With found at 0, objectNames gets a null
  // parent and offers the roots.
  const std::string& lost = path.objectNames[found];
  return missing(shown(where),
                 "no object at " + where + didYouMean(lost, objectNames(world_, deepest)));
}

Node Resolver::apply(const Node& node, const PathStep& step) const {
  switch (step.kind) {
    case PathStep::Kind::Member:
      return member(node, step.name);
    case PathStep::Kind::Index:
      return index(node, step.index);
    case PathStep::Kind::Component:
      return componentOf(node, step.name);
  }
  return node;
}

// Replaces a reference by what it points to, one level deep, and returns other nodes as they are.
// The path text stays that of the reference, so messages name what the script wrote.
Node Resolver::settle(const Node& node) const {
  Value target;
  if (node.kind == Node::Kind::Computed) {
    target = node.value;
  } else if (node.kind == Node::Kind::Data && node.type->kind == Kind::Asset) {
    void* record = node.type->readRef(node.addr);
    if (record == nullptr) return missing(node.where, node.where + " is none");
    return dataNode(*node.type->targetType(), record, node.where);
  } else if (node.kind == Node::Kind::Data &&
             (node.type->kind == Kind::ObjectRef || node.type->kind == Kind::ComponentRef)) {
    target = engine::readValue(*node.type, node.addr);
  } else {
    return node;
  }
  if (target.type == Value::Type::Object) {
    return target.object ? objectNode(*target.object, node.where)
                         : missing(node.where, node.where + " is none");
  }
  if (target.type == Value::Type::Component) {
    return target.component ? componentNode(*target.component, node.where)
                            : missing(node.where, node.where + " is none");
  }
  return node;
}

// x, y, z (and w) of a vector value, read-only: "/Robot.position.z".
std::optional<Node> Resolver::vectorComponent(const Node& node, const std::string& name,
                                              const std::string& where) const {
  static const std::string kAxes = "xyzw";
  if (name.size() != 1 || kAxes.find(name[0]) == std::string::npos) return std::nullopt;
  if (node.kind != Node::Kind::Data && node.kind != Node::Kind::Computed) return std::nullopt;
  const Value v = read(node);
  const size_t axis = kAxes.find(name[0]);
  if (v.type != Value::Type::Vec3 && v.type != Value::Type::Vec4) return std::nullopt;
  if (v.type == Value::Type::Vec3 && axis == 3) return std::nullopt;
  // Made without a setter, so writing /Robot.position.z ends in "cannot be set".
  return computed(Value::of(double(v.vector[static_cast<int>(axis)])), where);
}

Node Resolver::member(const Node& node, const std::string& name) const {
  const std::string where = past(node.where, "." + name);
  // Comes before the switch because nothing below knows the axes: a computed vector would reach
  // the final error and a data one would be refused by dataMember.
  if (auto axis = vectorComponent(node, name, where)) return *axis;
  switch (node.kind) {
    case Node::Kind::Engine:
      if (const EngineMember* m = findEngineMember(name)) return builtin(*m, world_, where);
      throw ScriptError(fmt::format("engine has no member \"{}\"{}", name,
                                    didYouMean(name, engineMemberNames())));
    case Node::Kind::Object:
      return objectMember(*node.object, name, where);
    case Node::Kind::Component:
      return componentMember(*node.component, name, where);
    case Node::Kind::Data:
      return dataMember(node, name);
    case Node::Kind::Children:
      if (name == "count") return computed(Value::of(int64_t(node.object->childCount())), where);
      break;
    case Node::Kind::Keyed:
      if (auto entry = node.keyed->get(node.addr, name)) return computed(*entry, where);
      throw ScriptError(fmt::format("{} has no entry \"{}\"{}", node.where, name,
                                    didYouMean(name, node.keyed->keys(node.addr))));
    default:
      break;
  }
  throw ScriptError(fmt::format("{} has no member \"{}\"", node.where, name));
}

Node Resolver::objectMember(SceneObject& object, const std::string& name,
                            const std::string& where) const {
  // Built-ins win over component fields, and among components the first in the list that has the
  // name. A hidden field is reached by naming its component, as in /Robot:Type.field, since
  // componentMember looks there first.
  if (const ObjectMember* m = findObjectMember(name)) return builtin(*m, object, where);
  if (name == "child") return objectNode(object, where, Node::Kind::Children);
  // A widget's or audio source's members read through the object that carries it.
  for (const auto& c : object.components()) {
    if (c->isDestroyed()) continue;
    if (auto found = componentField(*c, name, where)) return *found;
  }
  throw ScriptError(
      fmt::format("{} has no member \"{}\" (no built-in, nor a field of its "
                  "components){}",
                  object.path(), name, didYouMean(name, objectMemberNames(object))));
}

Node Resolver::componentMember(Component& component, const std::string& name,
                               const std::string& where) const {
  // The component's own members come first, then enabled, then what the object offers, so a path
  // through a component can also reach the object's position.
  if (auto found = componentField(component, name, where)) return *found;
  if (name == "enabled") {
    return computed(Value::of(component.isEnabled()), where, [&component](const Value& v) {
      if (v.type != Value::Type::Bool) throw ScriptError("enabled takes true or false");
      component.setEnabled(v.boolean);
    });
  }
  return objectMember(component.sceneObject(), name, where);
}

Node Resolver::dataMember(const Node& node, const std::string& name) const {
  const std::string where = past(node.where, "." + name);
  if (isList(node) && name == "count") {
    return computed(Value::of(static_cast<int64_t>(node.type->count(node.addr))), where);
  }
  if (node.type->kind == Kind::Event && name == "raised") {
    return computed(Value::of(static_cast<int64_t>(node.type->raiseCount(node.addr))), where);
  }
  if (node.type->kind == Kind::Event && name == "listeners") {
    return computed(Value::of(static_cast<int64_t>(node.type->listenerCount(node.addr))), where);
  }
  if (node.type->kind == Kind::Record) {
    if (auto found = reflectedMember(*node.type, node.addr, name, where)) {
      // The nested field inherits the component, so that writing it still restores that
      // component's invariants.
      found->owner = node.owner;
      // Inside a copied record the field must share the hold on that memory. A property that made
      // its own copy keeps that one, as its address points there.
      if (!found->copy) found->copy = node.copy;
      return *found;
    }
    throw ScriptError(fmt::format("{} ({}) has no field \"{}\"{}", node.where, node.type->name,
                                  name, didYouMean(name, memberNames(*node.type))));
  }
  throw ScriptError(fmt::format("{} is a {} value without members", node.where, node.type->name));
}

Node Resolver::index(const Node& node, size_t i) const {
  const std::string where = past(node.where, fmt::format("[{}]", i));
  if (node.kind == Node::Kind::Children) {
    SceneObject* child = node.object->child(i);
    if (child != nullptr && !child->isDestroyed()) return objectNode(*child, where);
    return missing(
        where, fmt::format("{} has {} children", node.object->path(), node.object->childCount()));
  }
  if (!isList(node)) throw ScriptError(node.where + " is no list: it takes no [index]");
  const size_t n = node.type->count(node.addr);
  // With 3 entries, 0 to 2 give a node and 3 gives Missing, so [3].exists is false rather than an
  // error.
  if (i < n) {
    Node entry = dataNode(*node.type->element, node.type->at(node.addr, i), where);
    entry.owner = node.owner;
    entry.copy = node.copy;
    return entry;
  }
  return missing(where, fmt::format("{} has {} entries", node.where, n));
}

Node Resolver::componentOf(const Node& node, const std::string& typeName) const {
  const TypeInfo* type = world_.types().find(typeName);
  // An unknown type name is a script mistake and throws at once; a known type that the object
  // lacks ends as Missing below.
  if (type == nullptr || type->kind != Kind::Component) {
    throw ScriptError(fmt::format("no component type named \"{}\"{}", typeName,
                                  didYouMean(typeName, typeNames(world_.types()))));
  }
  SceneObject& object = objectOf(node);
  const std::string where = past(node.where, ":" + typeName);
  for (const auto& c : object.components()) {
    if (!c->isDestroyed() && type->fromComponent(c.get())) return componentNode(*c, where);
  }
  return missing(where, fmt::format("{} has no {}", object.path(), typeName));
}

SceneObject& Resolver::objectOf(const Node& node) const {
  const Node target = settle(node);
  if (target.kind == Node::Kind::Missing) {
    throw NamesNothing(fmt::format("{} names nothing: {}", node.where, target.why));
  }
  if (target.kind == Node::Kind::Object) return *target.object;
  // A component stands for its object, which lets /Robot:First:Second step from one component to
  // its sibling.
  if (target.kind == Node::Kind::Component) return target.component->sceneObject();
  throw ScriptError(node.where + " names no object nor component");
}

Value Resolver::read(const Node& node) const {
  switch (node.kind) {
    case Node::Kind::Missing:
      throw NamesNothing(fmt::format("{} names nothing: {}", node.where, node.why));
    case Node::Kind::Object:
      return Value::of(node.object);
    case Node::Kind::Component:
      return Value::of(node.component);
    case Node::Kind::Computed:
      return node.value;
    case Node::Kind::Data:
      if (isList(node)) throw ScriptError(node.where + " is a list: compare its count or an entry");
      if (node.type->kind == Kind::Record || node.type->kind == Kind::Event) {
        throw ScriptError(
            fmt::format("{} is a {}: name one of its members", node.where, node.type->name));
      }
      return engine::readValue(*node.type, node.addr);
    default:
      throw ScriptError(node.where + " names no single value");
  }
}

void Resolver::write(const Node& node, const Value& value) const {
  try {
    if (node.kind == Node::Kind::Computed && node.setter) return node.setter(value);
    // Data below a view lies in a temporary copy, so a write would change that copy and leave the
    // owner as it was.
    if (node.copy) throw ScriptError(node.where + " is read only: it is a view of its owner");
    if (node.kind == Node::Kind::Data && !isList(node) && node.type->kind != Kind::Record) {
      engine::assignValue(world_, *node.type, node.addr, value);
      // Runs after the assignment, so that the component adjusts to the new value. Data reached
      // through a static field or an asset has no owner, and nothing is restored.
      if (node.owner && node.owner->typeInfo()) {
        node.owner->typeInfo()->restoreInvariants(ownerOf(*node.owner));
      }
      return;
    }
  } catch (const engine::ReflectError& e) {
    throw ScriptError(fmt::format("{}: {}", node.where, e.what()));
  } catch (const engine::ContentError& e) {
    throw ScriptError(fmt::format("{}: {}", node.where, e.what()));
  }
  // Called for its exception: a missing node thus reports why it names nothing instead of "cannot
  // be set".
  if (node.kind == Node::Kind::Missing) (void)read(node);
  throw ScriptError(node.where + " cannot be set");
}

std::optional<std::vector<Value>> Resolver::elements(const Node& node) const {
  // No value at all means the node is no list; an empty vector means a list without entries.
  if (!isList(node)) return std::nullopt;
  std::vector<Value> out;
  for (size_t i = 0; i < node.type->count(node.addr); ++i) {
    // Goes through read, so a list of records or of lists throws instead of yielding values.
    out.push_back(read(dataNode(*node.type->element, node.type->at(node.addr, i), node.where)));
  }
  return out;
}

}  // namespace mechshift
