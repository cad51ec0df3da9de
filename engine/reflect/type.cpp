/*
 * Turns the tables of a TypeInfo into lookups, reads, writes and calls on an untyped address.
 * Lookups walk from a type through its base pointers. readValue switches on the kind to build a
 * Value; assignValue goes the other way through helpers that throw ReflectError by way of
 * mismatch. The casts are unchecked, so the address must really hold what the TypeInfo says.
 */
#include "engine/reflect/type.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/scene/assets.h"

namespace engine {

// --- TypeInfo lookups, through the base types

bool TypeInfo::isA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base) {
    // Types are compared by address, so this relies on one TypeInfo object per type.
    if (t == &other) return true;
  }
  return false;
}

namespace {
// The first member of that name in the type or its bases, nearest first.
template <class Member>
const Member* findInChain(const TypeInfo* type, std::vector<Member> TypeInfo::*members,
                          std::string_view name) {
  // A derived type's member hides a base member of the same name, because the walk stops at the
  // first match. The pointer returned leads into the type's own vector and lasts only while that
  // vector is unchanged.
  for (const TypeInfo* t = type; t != nullptr; t = t->base) {
    for (const Member& m : t->*members) {
      if (m.name == name) return &m;
    }
  }
  return nullptr;
}
}  // namespace

const FieldInfo* TypeInfo::findField(std::string_view n) const {
  return findInChain(this, &TypeInfo::fields, n);
}
const PropertyInfo* TypeInfo::findProperty(std::string_view n) const {
  return findInChain(this, &TypeInfo::properties, n);
}
const KeyedInfo* TypeInfo::findKeyed(std::string_view n) const {
  return findInChain(this, &TypeInfo::keyed, n);
}
const OpInfo* TypeInfo::findOp(std::string_view n) const {
  return findInChain(this, &TypeInfo::ops, n);
}
const StaticFieldInfo* TypeInfo::findStatic(std::string_view n) const {
  return findInChain(this, &TypeInfo::statics, n);
}

void TypeInfo::restoreInvariants(void* owner) const {
  // Going up first lets a type's own invariant work on base fields that are already put right.
  if (base) base->restoreInvariants(owner);
  if (invariant) invariant(owner);
}

std::vector<const FieldInfo*> TypeInfo::allFields() const {
  std::vector<const FieldInfo*> out = base ? base->allFields() : std::vector<const FieldInfo*>{};
  for (const FieldInfo& f : fields) out.push_back(&f);
  return out;
}

std::vector<const PropertyInfo*> TypeInfo::settableProperties() const {
  std::vector<const PropertyInfo*> out;
  for (const TypeInfo* t = this; t != nullptr; t = t->base) {
    // Unlike findProperty, nothing is hidden here: a settable name present in both a type and its
    // base is listed twice.
    for (const PropertyInfo& p : t->properties) {
      if (p.set) out.push_back(&p);
    }
  }
  std::ranges::sort(out, {}, &PropertyInfo::name);
  return out;
}

std::string TypeInfo::enumName(int value) const {
  for (const auto& [n, v] : enumerators) {
    if (v == value) return n;
  }
  // A value without an enumerator still prints, as its number. enumValue does not read that text
  // back; assignEnum takes such a value only as an Int.
  return std::to_string(value);
}

std::optional<int> TypeInfo::enumValue(std::string_view n) const {
  for (const auto& [name, v] : enumerators) {
    if (name == n) return v;
  }
  return std::nullopt;
}

// --- reading

Value readValue(const TypeInfo& type, const void* addr) {
  switch (type.kind) {
    case Kind::Bool:
      return Value::of(*static_cast<const bool*>(addr));
    case Kind::Int:
      return Value::of(*static_cast<const int*>(addr));
    case Kind::Float:
      return Value::of(*static_cast<const float*>(addr));
    case Kind::String:
      return Value::of(*static_cast<const std::string*>(addr));
    case Kind::Vec2:
      // There is no two-number Value, so z is filled with 0; assignValue drops it again on the way
      // back.
      return Value::of(glm::vec3(*static_cast<const glm::vec2*>(addr), 0.0f));
    case Kind::Vec3:
      return Value::of(*static_cast<const glm::vec3*>(addr));
    case Kind::Color:
      return Value::of(*static_cast<const glm::vec4*>(addr));
    case Kind::Quat:
      // Rotations travel as Euler angles, the form that assignValue hands to quatFromEuler.
      return Value::of(eulerFromQuat(*static_cast<const glm::quat*>(addr)));
    case Kind::Enum: {
      Value v = Value::of(type.readEnum(addr));
      // The type stays Int and the name only rides along in text, so assigning this Value again
      // goes by number, and describe prints the number.
      v.text = type.enumName(type.readEnum(addr));
      return v;
    }
    case Kind::ObjectRef:
      return Value::of(static_cast<SceneObject*>(type.readRef(addr)));
    case Kind::ComponentRef:
      return Value::of(static_cast<Component*>(type.readRef(addr)));
    case Kind::Asset: {
      // An empty reference must become None before assetName is asked; assignValue takes None back
      // as a cleared asset.
      if (type.readRef(addr) == nullptr) return Value::none();
      return Value::of(type.assetName(addr));
    }
    // Lists, arrays, records, components and events have no single value to give.
    default:
      return Value::none();
  }
}

// --- writing

namespace {

[[noreturn]] void mismatch(const char* expected, const Value& v) {
  throw ReflectError(std::string("expected ") + expected + ", got " + v.describe());
}

double numberOf(const Value& v) {
  if (!v.isNumber()) mismatch("a number", v);
  return v.asNumber();
}

// Whole numbers from outside are checked before they are narrowed: never a wrap, never UB.
int wholeNumberOf(const Value& v) {
  const double d = numberOf(v);
  // 2.5 is refused and 3.0 passes as 3. NaN fails here too, since it is unequal to everything;
  // infinity equals its own floor and is caught by the range check below.
  if (d != std::floor(d)) mismatch("a whole number", v);
  if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())) {
    mismatch("a whole number from -2147483648 to 2147483647", v);
  }
  return static_cast<int>(d);
}

float floatOf(double d, const Value& v) {
  // The test is negated so that NaN, for which each comparison is false, is refused along with
  // infinity and numbers such as 1e39. Narrowing those that are out of range would be undefined.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max())) mismatch("a number within ±3.4e38", v);
  return static_cast<float>(d);
}

struct Numbers {
  glm::vec4 v{0.0f};
  int count = 0;
};

// "1 2 3" or "1 2 3 4"; a missing alpha of a colour reads as opaque.
std::optional<Numbers> vectorOf(const Value& value) {
  const std::vector<double> numbers = value.numbers();
  if (numbers.size() < 2 || numbers.size() > 4) return std::nullopt;
  Numbers n;
  // Set before the loop, so only a fourth number replaces it: "1 0.5 0" becomes (1, 0.5, 0, 1),
  // and "1 2" leaves z at 0.
  n.v.w = 1.0f;
  n.count = static_cast<int>(numbers.size());
  for (int i = 0; i < n.count; ++i) n.v[i] = floatOf(numbers[size_t(i)], value);
  return n;
}

void assignEnum(const TypeInfo& type, void* addr, const Value& v) {
  if (v.type == Value::Type::Int) return type.writeEnum(addr, wholeNumberOf(v));
  // Both a bare word and a quoted text can name an enumerator. An unknown name falls through to
  // the error, which lists the choices, as in "one of box, sphere".
  if (v.type == Value::Type::Name || v.type == Value::Type::String) {
    if (auto value = type.enumValue(v.text)) return type.writeEnum(addr, *value);
  }
  std::string names;
  for (const auto& [n, value] : type.enumerators) names += (names.empty() ? "" : ", ") + n;
  mismatch(("one of " + names).c_str(), v);
}

void assignComponentRef(const TypeInfo& type, void* addr, const Value& v) {
  Component* c = nullptr;
  if (v.type == Value::Type::Component) {
    c = v.component.get();
  } else if (v.type == Value::Type::Object && v.object) {
    // An object stands for its first live component that fits the target type, in the order of
    // components(). Destroyed ones are passed over, so a reference is not bound to something on
    // its way out.
    for (const auto& candidate : v.object->components()) {
      if (!candidate->isDestroyed() && type.targetType()->fromComponent(candidate.get())) {
        c = candidate.get();
        break;
      }
    }
    if (c == nullptr) mismatch(("an object with a " + type.targetType()->name).c_str(), v);
  } else if (v.type != Value::Type::None) {
    mismatch("a component", v);
  }
  // writeRef does the final kind check, which matters for a component passed directly: the branch
  // above took it without looking at its type.
  if (!type.writeRef(addr, c)) mismatch(("a " + type.targetType()->name).c_str(), v);
}

void assignObjectRef(const TypeInfo& type, void* addr, const Value& v) {
  SceneObject* o = nullptr;
  if (v.type == Value::Type::Object) {
    o = v.object.get();
  } else if (v.type == Value::Type::Component) {
    // A component stands for the object it sits on; one that is gone clears the reference, as None
    // does.
    o = v.component ? &v.component->sceneObject() : nullptr;
  } else if (v.type != Value::Type::None) {
    mismatch("an object", v);
  }
  type.writeRef(addr, o);
}

}  // namespace

void assignValue(World& world, const TypeInfo& type, void* addr, const Value& v) {
  switch (type.kind) {
    case Kind::Bool:
      // No conversion from numbers: 1 is not accepted for true.
      if (v.type != Value::Type::Bool) mismatch("true or false", v);
      *static_cast<bool*>(addr) = v.boolean;
      return;
    case Kind::Int:
      *static_cast<int*>(addr) = wholeNumberOf(v);
      return;
    case Kind::Float:
      *static_cast<float*>(addr) = floatOf(numberOf(v), v);
      return;
    case Kind::String:
      // A bare word is a Name, not a String, and is refused here.
      if (v.type != Value::Type::String) mismatch("a quoted string", v);
      *static_cast<std::string*>(addr) = v.text;
      return;
    case Kind::Vec2:
    case Kind::Vec3:
    case Kind::Quat:
    case Kind::Color: {
      auto n = vectorOf(v);
      // The four kinds share one parser, and numbers beyond the kind's size are dropped: "1 2 3"
      // written to a Vec2 stores 1 and 2.
      if (!n) mismatch("numbers such as \"1 2 3\"", v);
      if (type.kind == Kind::Vec2) *static_cast<glm::vec2*>(addr) = glm::vec2(n->v);
      if (type.kind == Kind::Vec3) *static_cast<glm::vec3*>(addr) = glm::vec3(n->v);
      if (type.kind == Kind::Quat) *static_cast<glm::quat*>(addr) = quatFromEuler(glm::vec3(n->v));
      if (type.kind == Kind::Color) *static_cast<glm::vec4*>(addr) = n->v;
      return;
    }
    case Kind::Enum:
      return assignEnum(type, addr, v);
    case Kind::ObjectRef:
      return assignObjectRef(type, addr, v);
    case Kind::ComponentRef:
      return assignComponentRef(type, addr, v);
    case Kind::Asset:
      if (v.type == Value::Type::None) {
        type.writeRef(addr, nullptr);
        return;
      }
      if (v.type != Value::Type::String) mismatch("an asset name", v);
      // The name is looked up among the world's assets of the field's target type.
      type.writeRef(addr, world.assets().get(*type.targetType(), v.text));
      return;
    default:
      throw ReflectError("cannot be set as one value (" + type.name + ")");
  }
}

Value callOperation(World& world, const OpInfo& op, void* owner, std::span<const Value> args) {
  try {
    return op.call(world, owner, args);
  } catch (const ReflectError& e) {
    // Puts the operation in front of the message, as in "name: expected a number, got true". Other
    // exceptions pass through unchanged.
    throw ReflectError(op.name + ": " + e.what());
  }
}

Value callOperation(Component& component, std::string_view name, std::span<const Value> args) {
  const OpInfo* op = component.typeInfo() ? component.typeInfo()->findOp(name) : nullptr;
  // Static operations count as absent, since they expect a null owner and this overload always
  // passes the component.
  if (op == nullptr || op->isStatic) {
    throw ReflectError((component.typeInfo() ? component.typeInfo()->name : "component") +
                       " has no operation " + std::string(name));
  }
  return callOperation(component.world(), *op, &component, args);
}

}  // namespace engine
