/*
 * Writes a build's scene list and a scene's object tree as indented text. For a scene, printObject
 * goes down the children and hands each live component that has type information to printMembers,
 * which walks its fields and properties. printMembers and printValue call each other, so records
 * inside lists inside records unfold to any depth, two spaces further in at each level. Nothing is
 * kept between calls; the indent is passed down as an argument.
 */
#include "app/inspector.h"

#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/compare.h"
#include "engine/core/world.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace mechshift {

using engine::Kind;
using engine::TypeInfo;

namespace {

void line(std::ostream& out, int indent, const std::string& text) {
  out << std::string(static_cast<size_t>(indent), ' ') << text << '\n';
}

std::string counted(size_t n, const char* one, const char* many) {
  return fmt::format("{} {}", n, n == 1 ? one : many);
}

// Gives target.operation, followed by the argument in brackets when the call carries one.
std::string listenerText(const engine::PersistentCall& call) {
  std::string text = engine::Value::of(call.target.get()).describe() + "." + call.operation;
  if (call.argument.type != engine::Value::Type::None) text += "(" + call.argument.describe() + ")";
  return text;
}

void printValue(const TypeInfo& type, void* addr, const std::string& name, int indent,
                std::ostream& out);

void printMembers(const TypeInfo& type, void* owner, int indent, std::ostream& out) {
  for (const engine::FieldInfo* field : type.allFields()) {
    // A secret's name is shown, but its address is not taken here, so the value stays out of the
    // output.
    if (field->secret) {
      line(out, indent, field->name + " = (secret)");
      continue;
    }
    printValue(*field->type, field->address(owner), field->name, indent, out);
  }
  // Properties are listed per type, so the base chain is walked by hand, the type's own first; all
  // of them take the same owner pointer.
  for (const TypeInfo* t = &type; t != nullptr; t = t->base) {
    for (const engine::PropertyInfo& prop : t->properties) {
      if (prop.copy) {
        // The temporary shared_ptr keeps the copy alive until the whole statement ends, thus
        // through printValue; taking the raw pointer in a statement of its own would leave it
        // dangling.
        printValue(*prop.type, prop.copy(owner).get(), prop.name, indent, out);
      } else {
        line(out, indent, fmt::format("{} = {}", prop.name, describeValue(prop.get(owner))));
      }
    }
  }
}

void printValue(const TypeInfo& type, void* addr, const std::string& name, int indent,
                std::ostream& out) {
  switch (type.kind) {
    case Kind::List:
    case Kind::Array: {
      const size_t n = type.count(addr);
      line(out, indent, fmt::format("{} = {}", name, counted(n, "entry", "entries")));
      for (size_t i = 0; i < n; ++i) {
        printValue(*type.element, type.at(addr, i), fmt::format("[{}]", i), indent + 2, out);
      }
      return;
    }
    case Kind::Record:
      line(out, indent, name + ":");
      return printMembers(type, addr, indent + 2, out);
    case Kind::Event: {
      const auto& listeners = *type.sceneListeners(addr);
      line(out, indent,
           fmt::format("{} = {}", name, counted(listeners.size(), "listener", "listeners")));
      for (const auto& call : listeners) line(out, indent + 2, "-> " + listenerText(call));
      return;
    }
    default:
      // Kinds without parts of their own are read as one value, so enums and templates print as
      // describeValue names them.
      line(out, indent, fmt::format("{} = {}", name, describeValue(engine::readValue(type, addr))));
  }
}

std::string activity(const engine::SceneObject& o) {
  if (o.activeInHierarchy()) return "active";
  // On itself but not in the hierarchy means that an ancestor is switched off.
  return o.activeSelf() ? "inactive (parent)" : "inactive";
}

// A parameter by its kind; an enum by the names it takes.
std::string parameterText(const TypeInfo& type) {
  if (type.kind != Kind::Enum) return type.name;
  std::vector<std::string> names;
  for (const auto& [name, value] : type.enumerators) names.push_back(name);
  // An enum with the names Idle and Run prints as Idle|Run.
  return fmt::format("{}", fmt::join(names, "|"));
}

void printOps(const TypeInfo& type, int indent, std::ostream& out) {
  for (const TypeInfo* t = &type; t != nullptr; t = t->base) {
    for (const engine::OpInfo& op : t->ops) {
      std::vector<std::string> params;
      for (const TypeInfo* p : op.params) params.push_back(parameterText(*p));
      line(out, indent,
           fmt::format("{}{}({})", op.isStatic ? "static " : "", op.name, fmt::join(params, ", ")));
    }
  }
}

void printObject(const engine::SceneObject& o, int indent, bool withOps, std::ostream& out) {
  line(out, indent,
       fmt::format("{}  [{}]  tag {}  layer {}  position {}  rotation {}  scale {}", o.name(),
                   activity(o), o.tag(), o.layer(), engine::Value::of(o.position()).describe(),
                   engine::Value::of(o.eulerAngles()).describe(),
                   engine::Value::of(o.localScale()).describe()));
  for (const auto& c : o.components()) {
    // Destroyed components can still be in the list, and without type information there is neither
    // a name nor a member to print.
    if (c->isDestroyed() || c->typeInfo() == nullptr) continue;
    line(out, indent + 2, ":" + c->typeInfo()->name + (c->isEnabled() ? "" : "  (disabled)"));
    // The void pointer is made from the Component pointer, the form the reflection takes as owner;
    // a pointer to the concrete class could hold a different address.
    printMembers(*c->typeInfo(), static_cast<void*>(c.get()), indent + 6, out);
    if (withOps) printOps(*c->typeInfo(), indent + 6, out);
  }
  for (const engine::SceneObject* child : o.children()) {
    // Skipping a destroyed child leaves out its whole subtree.
    if (!child->isDestroyed()) printObject(*child, indent + 2, withOps, out);
  }
}

}  // namespace

void printBuild(engine::World& world, std::ostream& out) {
  const engine::SceneManager& scenes = world.scenes();
  out << fmt::format("build {}: {}\n", scenes.buildName(),
                     counted(scenes.buildList().size(), "scene", "scenes"));
  for (size_t i = 0; i < scenes.buildList().size(); ++i) {
    const auto& entry = scenes.buildList()[i];
    std::vector<std::string> aliases;
    // The entries lead from alias to scene name, so a scene's aliases are found by scanning them
    // all; there may be several or none.
    for (const auto& [alias, target] : scenes.aliases()) {
      if (target == entry.name) aliases.push_back(alias);
    }
    out << fmt::format("{:>3}  {:<16} {}", i, entry.name, entry.file);
    if (!aliases.empty()) out << fmt::format("  aliases: {}", fmt::join(aliases, ", "));
    out << '\n';
  }
}

void printSceneTree(const engine::Scene& scene, std::ostream& out, bool withOps) {
  out << fmt::format("scene {} ({}): {}\n", scene.name(), scene.file(),
                     counted(scene.roots().size(), "root object", "root objects"));
  for (const engine::SceneObject* root : scene.roots()) {
    if (!root->isDestroyed()) printObject(*root, 0, withOps, out);
  }
}

}  // namespace mechshift
