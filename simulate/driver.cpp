/*
 * Drives a running world for callers that know the game only by strings: object paths, type names
 * and field steps. Each call looks its target up afresh, and what is not there becomes null, false
 * or a SimError, depending on the method. Presses and operation calls act at once, while time
 * passes only in frame(), which frames(), until() and awaitOrFail() all go through.
 */
#include "simulate/driver.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/reflect/registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/widgets/button.h"
#include "simulate/sim_error.h"

namespace simulate {

namespace {

using engine::Kind;
using engine::TypeInfo;

// The names are views into path, so its text must outlive them. Empty parts are skipped:
// "/Root//Child/" gives Root and Child, and the leading slash may be left out.
std::vector<std::string_view> namesOf(std::string_view path) {
  std::vector<std::string_view> names;
  while (!path.empty()) {
    if (path.front() == '/') path.remove_prefix(1);
    const size_t end = std::min(path.find('/'), path.size());
    if (end > 0) names.push_back(path.substr(0, end));
    path.remove_prefix(end);
  }
  return names;
}

// Where a value lies while a field path is followed: its type and address.
struct Place {
  const TypeInfo* type;
  void* addr;
};

// Takes one step from a place to the next without copying the value. The text in where only serves
// the error messages.
Place follow(const Place& at, const FieldStep& step, const std::string& where) {
  if (const size_t* index = std::get_if<size_t>(&step)) {
    if (at.type->kind != Kind::List && at.type->kind != Kind::Array) {
      throw SimError(where + " is no list");
    }
    // Checked before the element's address is taken: index 3 of a list of three fails here.
    if (*index >= at.type->count(at.addr))
      throw SimError(where + fmt::format(" has no [{}]", *index));
    return {at.type->element, at.type->at(at.addr, *index)};
  }
  Place owner = at;
  // A reference is replaced by its target before the field is sought, so a field path needs no
  // step of its own for it. An empty reference has no fields to offer and throws.
  const bool isRef = at.type->kind == Kind::ObjectRef || at.type->kind == Kind::ComponentRef ||
                     at.type->kind == Kind::Asset;
  if (isRef) {
    owner = {at.type->targetType(), at.type->readRef(at.addr)};
    if (owner.addr == nullptr) throw SimError(where + " refers to nothing");
  }
  const std::string& name = std::get<std::string>(step);
  const engine::FieldInfo* field = owner.type->findField(name);
  // A secret field gives the same error as one that does not exist.
  if (field == nullptr || field->secret)
    throw SimError(fmt::format("{} has no field {}", where, name));
  return {field->type, field->address(owner.addr)};
}

}  // namespace

// Follows the names down from a root in each loaded scene in turn. A scene where a name is
// missing, or where the object found is destroyed, does not end the search; the next one is tried.
engine::SceneObject* Driver::object(std::string_view path) const {
  const std::vector<std::string_view> names = namesOf(path);
  if (names.empty()) return nullptr;
  for (engine::Scene* scene : world_.scenes().loadedScenes()) {
    engine::SceneObject* found = scene->findRoot(names.front());
    for (size_t i = 1; found != nullptr && i < names.size(); ++i)
      found = found->findChild(names[i]);
    if (found != nullptr && !found->isDestroyed()) return found;
  }
  return nullptr;
}

bool Driver::shown(std::string_view path) const {
  const engine::SceneObject* found = object(path);
  return found != nullptr && found->activeInHierarchy();
}

// Holds the one rule for what can be pressed, so press() and pressable() cannot disagree. A
// missing object, a hidden one and a disabled button all give null alike.
engine::SceneObject* Driver::pressTarget(std::string_view path) const {
  engine::SceneObject* target = object(path);
  if (target == nullptr || !target->activeInHierarchy()) return nullptr;
  const auto* button = target->find<engine::Button>();
  return button != nullptr && button->isEnabled() && button->isInteractable() ? target : nullptr;
}

bool Driver::pressable(std::string_view path) const {
  return pressTarget(path) != nullptr;
}

bool Driver::press(std::string_view path) {
  engine::SceneObject* target = pressTarget(path);
  if (target == nullptr) return false;
  using Pointer = engine::World::PointerEvent;
  // A whole tap in the order a finger makes it. No frame runs between the three events.
  for (Pointer e : {Pointer::Down, Pointer::Up, Pointer::Click}) world_.raisePointer(*target, e);
  return true;
}

void Driver::pressOrFail(std::string_view path) {
  if (!press(path)) throw SimError(fmt::format("cannot press {}", path));
}

// Throws for an unknown name and for a type that is no component, so an empty list from
// components() means that none is live, not that the name was misspelt.
const TypeInfo& Driver::componentType(std::string_view typeName) const {
  const TypeInfo* type = world_.types().find(typeName);
  if (type == nullptr || type->kind != Kind::Component) {
    throw SimError(fmt::format("no component type named {}", typeName));
  }
  return *type;
}

engine::Component& Driver::component(std::string_view typeName) const {
  const TypeInfo& type = componentType(typeName);
  for (engine::Component* c : world_.componentsInOrder()) {
    if (!c->isDestroyed() && type.fromComponent(c) != nullptr) return *c;
  }
  throw SimError(fmt::format("no live {}", typeName));
}

std::vector<engine::Component*> Driver::components(std::string_view typeName) const {
  const TypeInfo& type = componentType(typeName);
  std::vector<engine::Component*> found;
  for (engine::Component* c : world_.componentsInOrder()) {
    if (!c->isDestroyed() && type.fromComponent(c) != nullptr) found.push_back(c);
  }
  return found;
}

engine::Value Driver::read(std::string_view typeName, const std::vector<FieldStep>& steps) const {
  return read(component(typeName), steps);
}

// Walks the steps from the component itself, and where grows along with them. With steps "items",
// 2 and "count" on a Shop, a failure at the last one reads "Shop.items[2] has no field count".
engine::Value Driver::read(engine::Component& c, const std::vector<FieldStep>& steps) const {
  Place at{c.typeInfo(), &c};
  std::string where(c.typeInfo()->name);
  for (const FieldStep& step : steps) {
    at = follow(at, step, where);
    where += std::holds_alternative<size_t>(step) ? fmt::format("[{}]", std::get<size_t>(step))
                                                  : "." + std::get<std::string>(step);
  }
  return engine::readValue(*at.type, at.addr);
}

engine::Value Driver::call(std::string_view typeName, std::string_view op,
                           const std::vector<engine::Value>& args) {
  try {
    return engine::callOperation(component(typeName), op, args);
  } catch (const engine::ReflectError& e) {
    // Callers then have one error type to handle, with the type and operation named in it.
    throw SimError(fmt::format("{}.{}: {}", typeName, op, e.what()));
  }
}

void Driver::frame() {
  world_.step();
  world_.collectGarbage();
  // Read after the step and the collection, so an error logged by either stops the caller at this
  // frame.
  const std::vector<std::string> errors = world_.log().takeEngineErrors();
  if (!errors.empty()) throw SimError(fmt::format("the game logged: {}", fmt::join(errors, "; ")));
}

void Driver::frames(int count) {
  for (int i = 0; i < count; ++i) frame();
}

// Asks done() before looking at the clock, so a condition met by the last frame still counts, and
// one that already holds costs no frame. With seconds at 0 it is asked once and no frame runs.
// Since done() is called once ahead of each frame, it may also act, as the autopilot's does.
bool Driver::until(const std::function<bool()>& done, double seconds) {
  const double end = world_.clock().realTime() + seconds;
  while (!done()) {
    if (world_.clock().realTime() >= end) return false;
    frame();
  }
  return true;
}

void Driver::awaitOrFail(const std::function<bool()>& done, double seconds, std::string_view what) {
  if (!until(done, seconds)) {
    throw SimError(fmt::format("waited {} s for {} in scene {}", seconds, what,
                               world_.scenes().activeScene() ? world_.scenes().activeScene()->name()
                                                             : std::string("none")));
  }
}

}  // namespace simulate
