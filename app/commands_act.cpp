// Acting: call, press, set, destroy, key, axis, contact, collide, mark.
#include <fmt/format.h>

#include "app/commands.h"
#include "app/runner.h"
#include "app/script_args.h"
#include "app/script_error.h"
#include "engine/reflect/registry.h"
#include "engine/widgets/button.h"

namespace mechshift {

using engine::SceneObject;
using engine::Value;

namespace {

// A static operation: TARGET is the bare name of a type that has one named so.
const engine::OpInfo* staticOp(engine::World& world, const std::string& target,
                               const std::string& method) {
  // An unknown type, a type without the operation and an operation that is not static all give
  // null, and callOn then reads the target as a path.
  const engine::TypeInfo* type = world.types().find(target);
  const engine::OpInfo* op = type ? type->findOp(method) : nullptr;
  return op != nullptr && op->isStatic ? op : nullptr;
}

// The component a path names; for an object, its first component with that operation.
engine::Component& componentWith(Script& script, const Args& args, const std::string& path,
                                 const std::string& method) {
  // A path to a component returns it without looking for the method; that is left to
  // callOperation. For an object, live components are searched in their order and the first match
  // wins, so a later component with the same operation is reached only by naming it in the path.
  const Node node = script.resolver().settle(script.resolver().resolve(path));
  if (node.kind == Node::Kind::Component) return *node.component;
  SceneObject& object = script.resolver().objectOf(node);
  for (const auto& c : object.components()) {
    if (!c->isDestroyed() && c->typeInfo() && c->typeInfo()->findOp(method)) return *c;
  }
  args.fail(fmt::format("{} has no component with an operation {}", object.path(), method));
}

// Takes one token off args, so consecutive calls read consecutive objects; what names the missing
// argument.
SceneObject& objectArg(Script& script, Args& args, std::string_view what) {
  return script.resolver().objectOf(script.resolve(args.next(what)));
}

// Static operations are tried first, so a type name with a matching one wins over an object of the
// same name. They are called with no component.
void callOn(Script& script, const Args& args, const std::string& target, const std::string& method,
            const std::vector<Value>& values) {
  engine::World& world = script.world();
  if (const engine::OpInfo* op = staticOp(world, target, method)) {
    engine::callOperation(world, *op, nullptr, values);
  } else {
    engine::callOperation(componentWith(script, args, target, method), method, values);
  }
}

}  // namespace

void callCommand(Script& script, Args& args) {
  const std::string written = args.word("TARGET.METHOD");
  // The last dot splits the word, since the target may be a path with dots: Menu.Shop.open gives
  // the target Menu.Shop and the method open. A word with no dot, or with nothing before or after
  // the last one, is refused.
  const size_t dot = written.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == written.size()) {
    args.fail(fmt::format("expects TARGET.METHOD, got {}", written));
  }
  std::vector<Value> values;
  // The values are read before the target is resolved, so an argument that cannot be read stops
  // the command before any call.
  for (const Token& t : args.rest()) values.push_back(script.value(t));
  try {
    callOn(script, args, written.substr(0, dot), written.substr(dot + 1), values);
  } catch (const engine::ReflectError& e) {
    // Reflection errors are reported as errors of this script line; other exceptions pass through.
    args.fail(e.what());
  }
}

// A path without a Button is an error in the line and goes through args.fail, which does not
// return. A button that cannot be pressed now is a failed step through script.fail, which does
// return, so each of those lines has to leave the function itself or the events would still be
// raised. The first obstacle found is the one reported.
void pressCommand(Script& script, Args& args) {
  SceneObject& object = objectArg(script, args, "a button's path");
  args.end();
  auto* button = object.find<engine::Button>();
  if (button == nullptr) args.fail(object.path() + " has no Button");
  if (!object.activeInHierarchy()) return script.fail("inactive");
  if (!button->isEnabled()) return script.fail("disabled");
  if (!button->isInteractable()) return script.fail("not interactable");
  // The button's own click hook runs its click list, as a player's tap would.
  using Pointer = engine::World::PointerEvent;
  // The events go to the object in the order of a real tap, so hooks for press and release run
  // before the click.
  for (Pointer e : {Pointer::Down, Pointer::Up, Pointer::Click}) {
    script.world().raisePointer(object, e);
  }
}

// The path is resolved first, then the value, and the end of the line is checked before the write,
// so a line with surplus words changes nothing.
void setCommand(Script& script, Args& args) {
  const Node node = script.resolve(args.next("a value path"));
  const Value value = script.value(args.next("a value"));
  args.end();
  script.resolver().write(node, value);
}

// A component's path stands for the object it is on, and that whole object is destroyed.
void destroyCommand(Script& script, Args& args) {
  SceneObject& object = objectArg(script, args, "the path of an object or a component");
  args.end();
  script.world().destroy(object);
}

// Needs no script, so the whole-script check can read the line before anything runs. Gives true
// for down and false for up; back is the only key accepted.
bool keyArgs(Args& args) {
  args.choice({"back"});
  const bool down = args.choice({"down", "up"}) == "down";
  args.end();
  return down;
}

// The number is read as a double and narrowed to the float that the axis takes.
std::pair<std::string, float> axisArgs(Args& args) {
  std::string name = args.word("an axis name");
  const double value = args.number("the axis value");
  args.end();
  return {std::move(name), static_cast<float>(value)};
}

void keyCommand(Script& script, Args& args) {
  script.world().input().setBackKey(keyArgs(args));
}

void axisCommand(Script& script, Args& args) {
  const auto [name, value] = axisArgs(args);
  script.world().input().setAxis(name, value);
}

// Both objects are resolved and the line is read to its end before the event is raised, so a bad
// second path raises nothing.
void contactCommand(Script& script, Args& args) {
  args.choice({"enter"});
  SceneObject& a = objectArg(script, args, "the first object");
  SceneObject& b = objectArg(script, args, "the second object");
  args.end();
  script.world().raiseTriggerEnter(a, b);
}

// Reads its two objects as contact does, but takes no `enter` word and raises a collision instead
// of a trigger.
void collideCommand(Script& script, Args& args) {
  SceneObject& a = objectArg(script, args, "the first object");
  SceneObject& b = objectArg(script, args, "the second object");
  args.end();
  script.world().raiseCollisionEnter(a, b);
}

// Moves the point from which `played order` looks at plays.
void markCommand(Script& script, Args& args) {
  args.end();
  script.mark();
}

}  // namespace mechshift
