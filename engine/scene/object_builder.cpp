/*
 * Turns parsed object descriptions into objects of a scene. build() makes one object, applies its
 * keys and recurses into its children; component fields and nested values end in apply(), which
 * picks the conversion by the kind of the target type. References to objects and components, event
 * listeners and components with required fields are only queued here, so resolveReferences() has
 * to run after the last build() call. Problems in the content leave through fail(), which throws a
 * ContentError with the file and place, and discardAll() then removes the roots made so far.
 */
#include "engine/scene/object_builder.h"

#include <climits>
#include <optional>

#include <fmt/format.h>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/reflect/registry.h"
#include "engine/scene/assets.h"
#include "engine/scene/content_error.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

ContentPlace at(const ContentPlace& place, std::string_view key) {
  return {place, key};
}
ContentPlace at(const ContentPlace& place, size_t index) {
  return {place, index};
}

// Walks the base types as well, since a required field may be declared on any of them.
bool hasRequiredFields(const TypeInfo& type) {
  for (const TypeInfo* t = &type; t != nullptr; t = t->base) {
    for (const FieldInfo& field : t->fields) {
      if (field.required) return true;
    }
  }
  return false;
}

// How many levels of children an object has below it.
int levelsBelow(const SceneObject& root) {
  // Goes level by level with two lists instead of recursing, so a deep tree costs no stack. A root
  // without children gives 0; a root whose child has one child gives 2.
  int levels = 0;
  std::vector<const SceneObject*> level{&root}, next;
  for (;; ++levels) {
    for (const SceneObject* o : level)
      next.insert(next.end(), o->children().begin(), o->children().end());
    if (next.empty()) return levels;
    level.swap(next);
    // After the swap this holds the level just visited, which must go before the next round
    // appends to it.
    next.clear();
  }
}

}  // namespace

// A number, true/false or a string as a loosely typed value; none for anything else. Whole
// numbers beyond 64 bits come as numbers, for the field's own range check to refuse.
std::optional<Value> ObjectBuilder::scalarOf(const ContentValue& v) {
  if (v.isBool()) return Value::of(v.boolean());
  // Has to come before isInteger(), which is also true for such a number, while integer() could
  // not hold it.
  if (v.isBeyondInt64()) return Value::of(v.number());
  if (v.isInteger()) return Value::of(v.integer());
  if (v.isNumber()) return Value::of(v.number());
  if (v.isString()) return Value::of(std::string(v.text()));
  return std::nullopt;
}

ObjectBuilder::ObjectBuilder(World& world, Scene& scene, std::string file)
    : world_(world), scene_(scene), file_(std::move(file)) {}

void ObjectBuilder::fail(const std::string& place, const std::string& what) const {
  throw ContentError(file_, place.empty() ? "/" : place, what);
}
void ObjectBuilder::fail(const ContentPlace& place, const std::string& what) const {
  fail(place.str(), what);
}

// The depth is 0 for a root and grows by one per level of children, so 1000 is accepted and 1001
// refused. The test comes before anything is made, which bounds the recursion along with the tree.
SceneObject& ObjectBuilder::build(const ContentValue& desc, const ContentPlace& place,
                                  SceneObject* parent, int depth) {
  if (!desc.isObject()) fail(place, "expected an object description");
  if (depth > kMaxDepth) fail(place, fmt::format("children nest at most {} deep", kMaxDepth));
  // Kept for the whole call, because name and original point into it. Both are looked up before
  // the keys are applied, as they decide how the object is made.
  const ContentMembers members = desc.members();
  const ContentValue* name = nullptr;
  const ContentValue* original = nullptr;
  for (const auto& [key, value] : members) {
    if (key == "name") name = &value;
    if (key == "template") original = &value;
  }
  // A copy of a template can do without a name. If it has one that is not a string, the loop below
  // refuses it.
  if (original == nullptr && (name == nullptr || !name->isString())) {
    fail(place, "an object needs a \"name\" string");
  }
  SceneObject& object = original != nullptr
                            ? copyOfTemplate(*original, at(place, "template"), parent, depth)
                            : world_.newObject(std::string(name->text()), &scene_, parent);
  // Recorded before any key is applied, so that a failure in one of them still leaves the root for
  // discardAll(). findPath() searches this same list.
  if (parent == nullptr) roots_.push_back(&object);
  // Keys come sorted, not in file order: children and components are attached before the tag and
  // the transform are set, whatever the file's layout.
  for (const auto& [key, value] : members) {
    const ContentPlace where = at(place, key);
    if (key == "template") continue;
    if (key == "name") {
      if (!value.isString()) fail(where, "expected a string");
      // For a new object this repeats the name it was made with; for a copy of a template it is
      // the renaming.
      object.setName(std::string(value.text()));
    } else if (key == "tag") {
      if (!value.isString()) fail(where, "expected a string");
      object.setTag(std::string(value.text()));
    } else if (key == "layer") {
      int layer = 0;
      // Read through the reflected int type, so that a layer gets the same checks and messages as
      // an int field.
      apply(typeOf<int>(), &layer, value, where);
      object.setLayer(layer);
    } else if (key == "active") {
      if (!value.isBool()) fail(where, "expected true or false");
      // Sets just the object's own flag. SceneManager::loadNow() refreshes the activity of the
      // roots once the whole scene is in place.
      object.activeSelf_ = value.boolean();
    } else if (key == "transform") {
      applyTransform(object, value, where);
    } else if (key == "components") {
      if (!value.isArray()) fail(where, "expected a list of components");
      value.forEachElement([&](size_t i, const ContentValue& component) {
        buildComponent(object, component, at(where, i));
      });
    } else if (key == "children") {
      if (!value.isArray()) fail(where, "expected a list of objects");
      value.forEachElement([&](size_t i, const ContentValue& child) {
        build(child, at(where, i), &object, depth + 1);
      });
    } else {
      fail(where, fmt::format("unknown object field \"{}\"", key));
    }
  }
  return object;
}

// A copy of a template in place, as though its description stood here; the keys beside
// "template" then change the copy (name, tag, layer, active, transform) or add to it
// (components, children).
SceneObject& ObjectBuilder::copyOfTemplate(const ContentValue& name, const ContentPlace& place,
                                           SceneObject* parent, int depth) {
  if (!name.isString()) fail(place, "expected a template name");
  const SceneObject* original = nullptr;
  try {
    original = &world_.assets().getTemplate(name.text());
  } catch (const ContentError& e) {
    // The template's error text becomes the message, placed at the key in this file that asked for
    // the template.
    fail(place, e.what());
  }
  // The copy's root sits at this depth with its own levels below it: at depth 998 a template with
  // 2 levels fits, one with 3 does not. Testing before the clone means there is no copy to undo.
  if (depth + levelsBelow(*original) > kMaxDepth) {
    fail(place, fmt::format("children nest at most {} deep, with the template's own", kMaxDepth));
  }
  return world_.cloneTree(*original, &scene_, parent);
}

void ObjectBuilder::applyTransform(SceneObject& object, const ContentValue& desc,
                                   const ContentPlace& place) {
  if (!desc.isObject()) fail(place, "expected {\"position\", \"rotation\", \"scale\"}");
  for (const auto& [key, value] : desc.members()) {
    const ContentPlace where = at(place, key);
    glm::vec3 v;
    // Converted before the key is looked at, so an unknown key whose value is no vector is
    // reported for its value.
    apply(typeOf<glm::vec3>(), &v, value, where);
    if (key == "position") {
      object.setLocalPosition(v);
    } else if (key == "rotation") {
      object.setLocalRotation(quatFromEuler(v));
    } else if (key == "scale") {
      object.setLocalScale(v);
    } else {
      fail(where, fmt::format("unknown transform field \"{}\"", key));
    }
  }
}

void ObjectBuilder::buildComponent(SceneObject& object, const ContentValue& desc,
                                   const ContentPlace& place) {
  if (!desc.isObject()) fail(place, "expected a component description");
  const auto typeName = desc.find("type");
  if (!typeName || !typeName->isString()) fail(place, "a component needs a \"type\" string");
  const TypeInfo* type = world_.types().find(typeName->text());
  // The name may belong to a registered type of another kind, such as a record or an enum; that
  // gets the same message as an unknown name.
  if (type == nullptr || type->kind != Kind::Component) {
    fail(at(place, "type"), fmt::format("no component type named \"{}\"", typeName->text()));
  }
  if (!type->createComponent) fail(at(place, "type"), type->name + " cannot be placed");
  auto component = type->createComponent();
  // Taken before the pointer is moved into the object, because the lines below go on writing to
  // the component.
  Component& c = *component;
  object.addComponent(std::move(component), *type);
  if (auto enabled = desc.find("enabled")) {
    if (!enabled->isBool()) fail(at(place, "enabled"), "expected true or false");
    c.enabled_ = enabled->boolean();
  }
  applyComponentFields(*type, c, desc, place);
  // The place is stored as text, for messages that may be needed long after this walk has
  // returned.
  if (hasRequiredFields(*type)) built_.push_back({&c, type, place.str()});
}

// Beside the component's own keys, or all of them inside "fields": the only way to reach a
// field that is itself named "type", "enabled" or "fields".
void ObjectBuilder::applyComponentFields(const TypeInfo& type, Component& c,
                                         const ContentValue& desc, const ContentPlace& place) {
  const auto isOwnKey = [](std::string_view key) {
    return key == "type" || key == "enabled" || key == "fields";
  };
  for (const auto& [key, value] : desc.members()) {
    if (!isOwnKey(key)) applyField(type, &c, key, value, at(place, key));
  }
  if (auto fields = desc.find("fields")) {
    const ContentPlace inside = at(place, "fields");
    if (!fields->isObject()) fail(inside, "expected an object with the fields of " + type.name);
    for (const auto& [key, value] : fields->members()) {
      // A field given in both places would have one value silently replace the other, so "speed"
      // beside "type" and again inside "fields" is an error. The three own keys are exempt, as
      // they mean something else inside "fields".
      if (!isOwnKey(key) && desc.contains(key)) {
        fail(at(inside, key), fmt::format("\"{}\" is given both here and beside \"type\"", key));
      }
      applyField(type, &c, key, value, at(inside, key));
    }
  }
  // Runs once, after the last key. References and listeners are still queued at this point, so
  // their fields do not yet hold what the file asks for.
  type.restoreInvariants(&c);
}

// A record has no "fields" wrapper and no reserved keys. Fields the description leaves out are not
// written, so they keep the value they had unless restoreInvariants() changes it.
void ObjectBuilder::applyRecord(const TypeInfo& type, void* owner, const ContentValue& value,
                                const ContentPlace& place) {
  if (!value.isObject()) fail(place, "expected an object with the fields of " + type.name);
  for (const auto& [key, fieldValue] : value.members()) {
    applyField(type, owner, key, fieldValue, at(place, key));
  }
  type.restoreInvariants(owner);
}

void ObjectBuilder::applyField(const TypeInfo& type, void* owner, std::string_view key,
                               const ContentValue& value, const ContentPlace& where) {
  // A field is preferred to a property of the same name. Its range is checked before the write, so
  // a number outside it does not reach the field.
  if (const FieldInfo* field = type.findField(key)) {
    if (field->range) checkRange(*field->range, value, where);
    return apply(*field->type, field->address(owner), value, where);
  }
  const PropertyInfo* prop = type.findProperty(key);
  // A property without a setter gets the same message as a key the type does not know.
  if (prop == nullptr || !prop->set)
    fail(where, fmt::format("{} has no field \"{}\"", type.name, key));
  // A setter takes one loose value, so null, lists and objects are refused here.
  const std::optional<Value> v = scalarOf(value);
  if (!v) fail(where, "expected a single value");
  try {
    prop->set(owner, *v);
  } catch (const ReflectError& e) {
    fail(where, e.what());
  }
}

void ObjectBuilder::checkRange(const std::pair<double, double>& range, const ContentValue& value,
                               const ContentPlace& place) {
  // The range holds for each number of a list, nested lists included: with 0 to 1, [0.5, [2]]
  // fails at element 0 of element 1.
  if (value.isArray()) {
    value.forEachElement([&](size_t i, const ContentValue& element) {
      checkRange(range, element, ContentPlace(place, i));
    });
    return;
  }
  if (!value.isNumber()) return;  // the field's own type says what it expects
  const double number = value.number();
  // Both ends belong to the range: with 0 to 1, 1 passes and 1.5 fails.
  if (number >= range.first && number <= range.second) return;
  fail(place,
       fmt::format("expected a number from {} to {}, got {}", range.first, range.second, number));
}

void ObjectBuilder::apply(const TypeInfo& type, void* addr, const ContentValue& value,
                          const ContentPlace& place) {
  auto expect = [&](bool ok, const char* what) {
    // Throws when the test does not hold, so the code after each call can read the value as the
    // kind just checked.
    if (!ok) fail(place, fmt::format("expected {}, got {}", what, value.kindName()));
  };
  switch (type.kind) {
    case Kind::Bool:
      expect(value.isBool(), "true or false");
      *static_cast<bool*>(addr) = value.boolean();
      return;
    case Kind::Int:
      expect(value.isInteger(), "a whole number");
      // scalarOf() cannot be empty for a whole number. One beyond int64_t also gets this far, as a
      // double, and is left to assignValue() to judge.
      return assignChecked(type, addr, *scalarOf(value), place);
    case Kind::Float:
      expect(value.isNumber(), "a number");
      return assignChecked(type, addr, *scalarOf(value), place);
    case Kind::String:
      expect(value.isString(), "a string");
      *static_cast<std::string*>(addr) = value.text();
      return;
    case Kind::Vec2:
    case Kind::Vec3:
    case Kind::Quat:
    case Kind::Color: {
      const size_t need = type.kind == Kind::Vec2 ? 2 : 3;
      // The upper limit of 4 keeps the index below inside the vec4. A Vec2 takes 2 to 4 entries,
      // the other kinds 3 or 4.
      expect(value.isArray() && value.size() >= need && value.size() <= 4, "a list of numbers");
      // Entries that are not given keep these defaults, so [1, 0, 0] becomes (1, 0, 0, 1) before
      // the conversion.
      Value v = Value::of(glm::vec4(0, 0, 0, 1));
      value.forEachElement([&](size_t i, const ContentValue& element) {
        float& number = v.vector[static_cast<int>(i)];
        if (!element.isNumber()) fail(at(place, i), "expected a number");
        // Each entry is checked as a float of its own, so that an error names its index instead of
        // the whole list.
        assignChecked(typeOf<float>(), &number, *scalarOf(element), at(place, i));
      });
      assignValue(world_, type, addr, v);
      return;
    }
    case Kind::Enum:
      // An enum can be given by number as well as by name; a number skips the name lookup.
      if (value.isInteger()) return assignChecked(type, addr, *scalarOf(value), place);
      expect(value.isString(), "an enum name");
      if (auto v = type.enumValue(std::string(value.text()))) return type.writeEnum(addr, *v);
      // Does not return, so an unknown name cannot run on into the next case.
      fail(place, fmt::format("no enum value named \"{}\"", value.text()));
    case Kind::ObjectRef:
    case Kind::ComponentRef:
      // Null writes nothing, so the field keeps what it held; for a required field the later check
      // decides whether that is enough.
      if (value.isNull()) return;
      expect(value.isString(), "a path such as \"/Canvas/Panel\"");
      // The address is written to in resolveReferences(), so whatever holds the field must not
      // move before then.
      refs_.push_back({&type, addr, std::string(value.text()), place.str()});
      return;
    case Kind::Asset:
      if (value.isNull()) return;
      expect(value.isString(), "an asset name");
      try {
        // Assets do not depend on the objects of this file, so they are fetched at once instead of
        // being queued.
        type.writeRef(addr, world_.assets().get(*type.targetType(), value.text()));
      } catch (const ContentError& e) {
        fail(place, e.what());
      }
      return;
    case Kind::List:
    case Kind::Array: {
      expect(value.isArray(), "a list");
      if (type.kind == Kind::List) {
        // Sized once, before any element is written: growing the list element by element could
        // move those whose addresses are already in refs_.
        type.resize(addr, value.size());
      } else if (value.size() > type.count(addr)) {
        // An array has a fixed count. Fewer entries are fine and leave the rest untouched: two
        // entries for an array of four write just the first two.
        fail(place, fmt::format("at most {} entries", type.count(addr)));
      }
      value.forEachElement([&](size_t i, const ContentValue& element) {
        apply(*type.element, type.at(addr, i), element, at(place, i));
      });
      return;
    }
    case Kind::Record:
      return applyRecord(type, addr, value, place);
    case Kind::Event:
      expect(value.isArray(), "a list of {\"target\", \"op\", \"arg\"}");
      // Listeners name their targets by path, so the list waits as a view, with the address of the
      // vector it will fill.
      events_.push_back({type.sceneListeners(addr), value, place.str()});
      return;
    case Kind::Component:
      fail(place, "a component cannot be a field");
  }
}

void ObjectBuilder::assignChecked(const TypeInfo& type, void* addr, const Value& value,
                                  const ContentPlace& place) {
  // Turns a refusal by the reflection layer into a ContentError, so that callers have one kind of
  // error to handle for bad content.
  try {
    assignValue(world_, type, addr, value);
  } catch (const ReflectError& e) {
    fail(place, e.what());
  }
}

void ObjectBuilder::discardAll() {
  for (SceneObject* root : roots_) world_.discard(*root);
  // Emptied so that a second call does not discard the same objects again.
  roots_.clear();
}

}  // namespace engine
