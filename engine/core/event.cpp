/*
 * Binds and calls the listeners an event field holds as data: reflection finds the field to append
 * to, and a raise looks the operation up by name on the target component.
 */
#include "engine/core/event.h"

#include "engine/core/world.h"

namespace engine {

bool addSceneListener(SceneObject& object, std::string_view event, PersistentCall call) {
  for (const auto& component : object.components()) {
    const TypeInfo* type = component->typeInfo();
    if (type == nullptr) continue;
    for (const FieldInfo* field : type->allFields()) {
      if (field->name != event || field->type->kind != Kind::Event) continue;
      field->type->sceneListeners(field->address(component.get()))->push_back(std::move(call));
      return true;
    }
  }
  return false;
}

namespace detail {

void callPersistent(const PersistentCall& call, std::span<const Value> raised) {
  Component* target = call.target.get();
  if (target == nullptr) return;
  const OpInfo* op = target->typeInfo() ? target->typeInfo()->findOp(call.operation) : nullptr;
  World& world = target->world();
  if (op == nullptr) {
    world.log().engineError("event listener: " + target->sceneObject().path() +
                            " has no operation " + call.operation);
    return;
  }
  // An exception ends here, so Event::raise still reaches its remaining listeners.
  try {
    // A fixed argument wins over the raised values. Those are passed only when their count equals
    // the parameter count: one raised value reaches a one-parameter operation, while a
    // two-parameter one gets an empty list.
    if (call.argument.type != Value::Type::None) {
      callOperation(world, *op, target, std::span<const Value>(&call.argument, 1));
    } else if (op->params.size() == raised.size()) {
      callOperation(world, *op, target, raised);
    } else {
      callOperation(world, *op, target, {});
    }
  } catch (const std::exception& e) {
    world.log().engineError("event listener " + call.operation + " failed: " + e.what());
  }
}

}  // namespace detail

}  // namespace engine
