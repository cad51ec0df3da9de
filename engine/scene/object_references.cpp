/*
 * Finishes what building left open, once the objects of a file exist. resolveReferences() works
 * through the three queues: it turns paths into pointers, then event descriptions into calls with
 * a target, and last checks that required fields are set. References and listeners share
 * findPath(), which walks from a root or a template down by name, and any failure is a
 * ContentError at the place stored with the queued item.
 */
#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/reflect/registry.h"
#include "engine/scene/assets.h"
#include "engine/scene/content_error.h"
#include "engine/scene/object_builder.h"

// The steps after a file's objects are built: references, listeners and required fields.
namespace engine {

namespace {

std::string at(const std::string& place, std::string_view key) {
  return ContentPlace(ContentPlace(place), key).str();
}
std::string at(const std::string& place, size_t index) {
  return ContentPlace(ContentPlace(place), index).str();
}

}  // namespace

SceneObject* ObjectBuilder::findPath(const std::string& path, const std::string& place) {
  const bool isTemplate = !path.empty() && path[0] == '@';
  if (path.empty() || (path[0] != '/' && !isTemplate)) {
    fail(place, "a reference is a path from the scene's root, such as \"/Canvas/Panel\"");
  }
  // Drops the leading '/' or '@'. For "/Canvas/Panel" the first name is "Canvas" with more to
  // come, and the next is "Panel" with none left, which ends the walk.
  std::string_view rest = std::string_view(path).substr(1);
  bool more = true;
  const auto nextName = [&] {
    const size_t slash = rest.find('/');
    const std::string_view name = rest.substr(0, slash);
    more = slash != std::string_view::npos;
    if (more) rest.remove_prefix(slash + 1);
    return name;
  };
  const std::string_view first = nextName();
  SceneObject* current = nullptr;
  if (isTemplate) {
    try {
      current = &world_.assets().getTemplate(first);
    } catch (const ContentError& e) {
      fail(place, e.what());
    }
  } else {
    // Searches just the roots this builder made, so a path does not reach into other loaded
    // scenes. Of roots with the same name, the first one built is taken.
    for (SceneObject* root : roots_) {
      if (root->name() == first) {
        current = root;
        break;
      }
    }
  }
  while (current != nullptr && more) current = current->findChild(nextName());
  if (current == nullptr) fail(place, "nothing at \"" + path + "\"");
  return current;
}

void ObjectBuilder::resolve(const PendingRef& ref) {
  std::string path = ref.text;
  std::string typeName;
  // The last colon splits off a component type: "/Canvas/Panel:Button" gives the path
  // "/Canvas/Panel" and the type "Button".
  if (auto colon = path.rfind(':'); colon != std::string::npos) {
    typeName = path.substr(colon + 1);
    path.resize(colon);
  }
  SceneObject* object = findPath(path, ref.place);
  if (ref.type->kind == Kind::ObjectRef) {
    if (!typeName.empty()) fail(ref.place, "this field takes an object, not a component");
    ref.type->writeRef(ref.addr, object);
    return;
  }
  // Without a type in the text, the field's own target type is looked for.
  const TypeInfo* wanted = ref.type->targetType();
  if (!typeName.empty()) {
    wanted = world_.types().find(typeName);
    if (wanted == nullptr) fail(ref.place, "no component type named \"" + typeName + "\"");
  }
  // Takes the first component that is of the wanted type and that the field accepts; when
  // writeRef() returns false, the search goes on.
  for (const auto& c : object->components()) {
    if (wanted->fromComponent(c.get()) && ref.type->writeRef(ref.addr, c.get())) return;
  }
  fail(ref.place, fmt::format("\"{}\" has no {}", ref.text, wanted->name));
}

void ObjectBuilder::resolveEvent(const PendingEvent& event) {
  event.desc.forEachElement([&](size_t i, const ContentValue& entry) {
    // Appended in file order, after any listeners the vector already holds.
    event.listeners->push_back(listenerOf(entry, at(event.place, i)));
  });
}

PersistentCall ObjectBuilder::listenerOf(const ContentValue& entry, const std::string& place) {
  const auto op = entry.find("op"), targetPath = entry.find("target");
  if (!entry.isObject() || !targetPath || !op || !op->isString() || !targetPath->isString()) {
    fail(place, "expected {\"target\": \"/Path[:Type]\", \"op\": \"Name\", \"arg\": value}");
  }
  PersistentCall call;
  call.operation = op->text();
  Ref<Component> target;
  // A queue entry made on the spot, pointing at the local target, lets resolve() handle a typed
  // path just as it does for a field.
  PendingRef ref{&typeOf<Ref<Component>>(), &target, std::string(targetPath->text()),
                 at(place, "target")};
  const bool typed = ref.text.find(':') != std::string::npos;
  if (typed) {
    resolve(ref);
  } else {
    // An object path: the first of its components that has the operation.
    SceneObject* object = findPath(ref.text, ref.place);
    for (const auto& c : object->components()) {
      if (c->typeInfo() && c->typeInfo()->findOp(call.operation)) {
        target = c.get();
        break;
      }
    }
  }
  // Serves both branches: the search by operation may have found nothing, and a typed path may
  // lead to a component without that operation.
  if (!target || !target->typeInfo()->findOp(call.operation)) {
    fail(at(place, "op"), "no operation \"" + call.operation + "\" on " + ref.text);
  }
  call.target = target;
  if (auto arg = entry.find("arg")) {
    const auto object = arg->find("object");
    if (auto scalar = scalarOf(*arg)) {
      call.argument = *scalar;
    } else if (object && object->isString()) {
      // An object argument is looked up by path, and since building is over it may name any object
      // of the file.
      call.argument = Value::of(findPath(std::string(object->text()), at(place, "arg")));
    } else {
      fail(at(place, "arg"), "expected a number, true/false, a string or {\"object\": path}");
    }
  }
  return call;
}

void ObjectBuilder::checkRequired(const BuiltComponent& built, const TypeInfo& type) {
  if (type.base != nullptr) checkRequired(built, *type.base);  // base fields come first
  for (const FieldInfo& field : type.fields) {
    if (field.required) checkRequiredField(built, field);
  }
}

void ObjectBuilder::checkRequiredField(const BuiltComponent& built, const FieldInfo& field) {
  void* addr = field.address(built.component);
  const TypeInfo& type = *field.type;
  const std::string where = at(built.place, field.name);
  const auto unset = [&] { return "required by " + built.type->name + ", not set"; };
  if (type.kind != Kind::List && type.kind != Kind::Array) {
    // Looks at the field itself, not at the file, so a reference that was set in some other way
    // counts too.
    if (type.readRef(addr) == nullptr) fail(where, unset());
    return;
  }
  // An empty list and an empty entry are separate errors; the second one names the index of the
  // entry.
  if (type.count(addr) == 0) fail(where, "required by " + built.type->name + ", empty");
  for (size_t i = 0; i < type.count(addr); ++i) {
    if (type.element->readRef(type.at(addr, i)) == nullptr) fail(at(where, i), unset());
  }
}

void ObjectBuilder::resolveReferences() {
  // The order matters: required fields can be judged only after the queued references have been
  // written. The queues are emptied at the end, so a second call has nothing to repeat.
  for (const PendingRef& ref : refs_) resolve(ref);
  for (const PendingEvent& event : events_) resolveEvent(event);
  for (const BuiltComponent& built : built_) checkRequired(built, *built.type);
  refs_.clear();
  events_.clear();
  built_.clear();
}

}  // namespace engine
