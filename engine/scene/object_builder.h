#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/type.h"
#include "engine/scene/content_place.h"
#include "engine/scene/content_value.h"

namespace engine {

class World;
class Scene;
class SceneObject;
class Component;

// Builds scene objects from their description in a scene or template file. Objects are
// built inactive; references are resolved once every object of the file exists, so that
// a path may name an object described later. Errors are ContentError with the file and
// the JSON path; the caller discards what was built. The descriptions must outlive
// resolveReferences().
class ObjectBuilder {
 public:
  // How many levels of children a file may nest: deeper files are content errors, so that
  // no walk of a hierarchy from content can run out of stack.
  static constexpr int kMaxDepth = 1000;

  ObjectBuilder(World& world, Scene& scene, std::string file);

  SceneObject& build(const ContentValue& desc, const ContentPlace& place, SceneObject* parent,
                     int depth = 0);
  void resolveReferences();
  [[nodiscard]] const std::vector<SceneObject*>& roots() const { return roots_; }
  void discardAll();

  // Writes a value of a content file into a field of the given type.
  void checkRange(const std::pair<double, double>& range, const ContentValue& value,
                  const ContentPlace& place);
  void apply(const TypeInfo& type, void* addr, const ContentValue& value,
             const ContentPlace& place);

 private:
  struct PendingRef {
    const TypeInfo* type;
    void* addr;
    std::string text;
    std::string place;
  };
  struct PendingEvent {
    std::vector<PersistentCall>* listeners;
    ContentValue desc;
    std::string place;
  };
  // Components whose types have required fields, checked once references are resolved.
  struct BuiltComponent {
    Component* component;
    const TypeInfo* type;
    std::string place;
  };

  SceneObject& copyOfTemplate(const ContentValue& name, const ContentPlace& place,
                              SceneObject* parent, int depth);
  void buildComponent(SceneObject& object, const ContentValue& desc, const ContentPlace& place);
  void applyTransform(SceneObject& object, const ContentValue& desc, const ContentPlace& place);
  void applyComponentFields(const TypeInfo& type, Component& c, const ContentValue& desc,
                            const ContentPlace& place);
  void applyRecord(const TypeInfo& type, void* owner, const ContentValue& value,
                   const ContentPlace& place);
  // One key of a record or component: a field, or a property that has a setter.
  void applyField(const TypeInfo& type, void* owner, std::string_view key,
                  const ContentValue& value, const ContentPlace& where);
  // Writes a single value through the field's own checks; their refusal is a content error.
  void assignChecked(const TypeInfo& type, void* addr, const Value& value,
                     const ContentPlace& place);
  void resolve(const PendingRef& ref);
  void resolveEvent(const PendingEvent& event);
  PersistentCall listenerOf(const ContentValue& entry, const std::string& place);
  // Fields registered as required that the file left empty.
  void checkRequired(const BuiltComponent& built, const TypeInfo& type);
  void checkRequiredField(const BuiltComponent& built, const FieldInfo& field);
  // A number, true/false or a string as a loosely typed value; none for anything else. Whole
  // numbers beyond 64 bits come as numbers, for the field's own range check to refuse.
  [[nodiscard]] static std::optional<Value> scalarOf(const ContentValue& v);
  [[nodiscard]] SceneObject* findPath(const std::string& path, const std::string& place);
  [[noreturn]] void fail(const std::string& place, const std::string& what) const;
  [[noreturn]] void fail(const ContentPlace& place, const std::string& what) const;

  World& world_;
  Scene& scene_;
  std::string file_;
  std::vector<SceneObject*> roots_;
  std::vector<PendingRef> refs_;
  std::vector<PendingEvent> events_;
  std::vector<BuiltComponent> built_;
};

}  // namespace engine
