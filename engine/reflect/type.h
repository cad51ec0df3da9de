#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/reflect/value.h"

namespace engine {

class World;
class Component;
class SceneObject;

// Raised for a field, operation or value that does not fit; callers add the file and place.
class ReflectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Kind {
  Bool,
  Int,
  Float,
  String,
  Vec2,
  Vec3,
  Color,
  Quat,
  Enum,
  ObjectRef,
  ComponentRef,
  Asset,
  List,
  Array,
  Record,
  Component,
  Event,
};

struct TypeInfo;

// Owners are passed as Component* for components and as the record itself for records.
struct FieldInfo {
  std::string name;
  const TypeInfo* type = nullptr;
  std::function<void*(void* owner)> address;
  // Scene content the component cannot do without: a reference, an asset, or a list or
  // array of them whose every entry must be set. A scene file that leaves it empty fails.
  bool required = false;
  bool secret = false;  // a key or password: never printed, logged or read by scripts
  // The numbers content may give it (each entry's, for a list): a price that pays the buyer, or a
  // count that builds without end, is a content error before anything is built.
  std::optional<std::pair<double, double>> range = std::nullopt;
};

// A computed member read and written through the owner's own functions.
struct PropertyInfo {
  std::string name;
  const TypeInfo* type = nullptr;
  std::function<Value(void* owner)> get;
  std::function<void(void* owner, const Value&)> set;  // empty: read-only
  // A computed list or record (a view): a fresh copy of it, read as fields are; get is empty.
  std::function<std::shared_ptr<void>(void* owner)> copy;
};

// A member whose entries are named at run time (an animator's parameters), read by name.
struct KeyedInfo {
  std::string name;
  // None for a name the owner does not hold.
  std::function<std::optional<Value>(void* owner, std::string_view key)> get;
  std::function<std::vector<std::string>(void* owner)> keys;
};

// A bound operation: what scene event lists, delayed calls and scripts may call by name.
struct OpInfo {
  std::string name;
  std::vector<const TypeInfo*> params;
  bool isStatic = false;
  // self is null for static operations.
  std::function<Value(World& world, void* owner, std::span<const Value> args)> call;
};

// A per-world static field of a type (a singleton's instance, a process-wide flag).
struct StaticFieldInfo {
  std::string name;
  const TypeInfo* type = nullptr;
  std::function<void*(World&)> address;
};

// Everything the engine knows of one type, built once from the type's registration list.
struct TypeInfo {
  std::string name;
  Kind kind = Kind::Int;

  // Enum
  std::vector<std::pair<std::string, int>> enumerators;
  int (*readEnum)(const void*) = nullptr;
  void (*writeEnum)(void*, int) = nullptr;

  // List and Array
  const TypeInfo* element = nullptr;
  size_t (*count)(const void*) = nullptr;
  void* (*at)(void*, size_t) = nullptr;
  void (*resize)(void*, size_t) = nullptr;  // lists only

  // ObjectRef, ComponentRef, Asset. Resolved lazily: types may refer to each other.
  const TypeInfo& (*target)() = nullptr;     // component type, or asset record type
  void* (*readRef)(const void*) = nullptr;   // SceneObject*, Component* or asset record*
  bool (*writeRef)(void*, void*) = nullptr;  // false when the target is of another kind
  std::string (*assetName)(const void*) = nullptr;

  // Record and Component
  const TypeInfo* base = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<PropertyInfo> properties;
  std::vector<KeyedInfo> keyed;
  std::vector<OpInfo> ops;
  std::vector<StaticFieldInfo> statics;
  std::unique_ptr<Component> (*createComponent)() = nullptr;
  std::shared_ptr<void> (*createRecord)() = nullptr;
  void* (*fromComponent)(Component*) = nullptr;               // the component as this type, or null
  void (*setAssetName)(void*, const std::string&) = nullptr;  // records that are assets
  // Singletons: claims the world's instance when the component wakes; false for a later
  // duplicate that must go.
  bool (*claimInstance)(Component&) = nullptr;
  // What must hold between the fields, restored after they were written from outside.
  std::function<void(void* owner)> invariant;

  // Event: the listeners set in the scene, how often it was raised, how many listen.
  std::vector<struct PersistentCall>* (*sceneListeners)(void*) = nullptr;
  uint64_t (*raiseCount)(const void*) = nullptr;
  size_t (*listenerCount)(const void*) = nullptr;  // the scene's and those added by code

  // Plain value copy (refs inside are copied as they are).
  void (*copy)(void* dst, const void* src) = nullptr;

  [[nodiscard]] const TypeInfo* targetType() const { return target ? &target() : nullptr; }
  [[nodiscard]] bool isA(const TypeInfo& other) const;
  [[nodiscard]] const FieldInfo* findField(std::string_view name) const;
  [[nodiscard]] const PropertyInfo* findProperty(std::string_view name) const;
  [[nodiscard]] const KeyedInfo* findKeyed(std::string_view name) const;
  [[nodiscard]] const OpInfo* findOp(std::string_view name) const;
  [[nodiscard]] const StaticFieldInfo* findStatic(std::string_view name) const;
  // Restores the invariants of the type and of its bases (the bases' first) after fields
  // were written from outside the type's own code: a scene file once all its keys are set,
  // a script's `set`.
  void restoreInvariants(void* owner) const;
  // Every field, the base type's first.
  [[nodiscard]] std::vector<const FieldInfo*> allFields() const;
  // The properties that have a setter, base types' included, in name order (the order in
  // which scene files apply them).
  [[nodiscard]] std::vector<const PropertyInfo*> settableProperties() const;
  [[nodiscard]] std::string enumName(int value) const;
  [[nodiscard]] std::optional<int> enumValue(std::string_view name) const;
};

// A listener of an event set in the scene: an operation on a component, with an optional
// fixed argument.
struct PersistentCall {
  Ref<Component> target;
  std::string operation;
  Value argument;  // None: no fixed argument
};

// --- Reading and writing values of any reflected type.

// The value held at addr, as a loosely typed Value.
[[nodiscard]] Value readValue(const TypeInfo& type, const void* addr);
// Writes v into addr, converting where it is safe (int to float, enum by name or number).
// Throws ReflectError naming what was expected.
void assignValue(World& world, const TypeInfo& type, void* addr, const Value& v);
// Calls a bound operation with loosely typed arguments, converting each to its parameter.
Value callOperation(World& world, const OpInfo& op, void* owner, std::span<const Value> args);
// Calls an operation on a component by name; throws ReflectError when there is none.
Value callOperation(Component& component, std::string_view name, std::span<const Value> args);

}  // namespace engine
