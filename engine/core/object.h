#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/core/ref.h"

namespace engine {

class Component;
class Scene;
struct TypeInfo;

// A scene object: name, tag, layer, active flag, a transform and an ordered list of
// components. Its hierarchy and lifecycle are driven by the World.
class SceneObject final : public Entity {
 public:
  SceneObject() = default;
  // Out of line: the components are destroyed where Component is a complete type.
  ~SceneObject() override;

  // --- identity
  [[nodiscard]] const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  [[nodiscard]] int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }
  [[nodiscard]] Scene* scene() const { return scene_; }
  [[nodiscard]] bool isTemplate() const { return isTemplate_; }
  // The name of the template this object was copied from (a copy of a copy included);
  // empty for an object that is no copy of a template.
  [[nodiscard]] const std::string& templateName() const { return templateName_; }

  // --- activity
  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // --- hierarchy
  [[nodiscard]] SceneObject* parent() const { return parent_; }
  [[nodiscard]] size_t childCount() const { return children_.size(); }
  [[nodiscard]] SceneObject* child(size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
  }
  [[nodiscard]] const std::vector<SceneObject*>& children() const { return children_; }
  // The first live child of that name, or null.
  [[nodiscard]] SceneObject* findChild(std::string_view name) const;
  // keepWorldPlacement: the object stays where it is in the world; otherwise its local
  // position, rotation and scale are kept relative to the new parent.
  void setParent(SceneObject* parent, bool keepWorldPlacement = true);
  [[nodiscard]] bool isDescendantOf(const SceneObject& other) const;
  // The path from the scene's root, as "/Root/Child".
  [[nodiscard]] std::string path() const;

  // --- transform
  [[nodiscard]] glm::vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    moved();
  }
  [[nodiscard]] glm::quat localRotation() const { return localRotation_; }
  void setLocalRotation(glm::quat q) {
    localRotation_ = glm::normalize(q);
    moved();
  }
  // Starts loading the parent and the transform, for walks over many objects. (Always inlined:
  // GCC takes a function that only prefetches for one without effects and drops its calls.)
  [[gnu::always_inline]] void prefetchTransform() const {
    __builtin_prefetch(&parent_);
    __builtin_prefetch(reinterpret_cast<const char*>(&localScale_ + 1) - 1);
  }
  // For a rotation already of unit length (a physics body's): taken as it is.
  void setLocalPose(glm::vec3 p, glm::quat unitRotation) {
    localPosition_ = p;
    localRotation_ = unitRotation;
    moved();
  }
  [[nodiscard]] glm::vec3 localScale() const { return localScale_; }
  void setLocalScale(glm::vec3 s) {
    localScale_ = s;
    moved();
  }
  [[nodiscard]] glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(glm::vec3 degrees);

  [[nodiscard]] glm::vec3 position() const;
  void setPosition(glm::vec3 p);
  [[nodiscard]] glm::quat rotation() const;
  void setRotation(glm::quat q);
  [[nodiscard]] glm::vec3 eulerAngles() const;
  void setEulerAngles(glm::vec3 degrees);
  [[nodiscard]] glm::vec3 lossyScale() const;
  void setPositionAndRotation(glm::vec3 p, glm::quat q);

  // Unit vectors of the object's own axes in world space (+Z forward, +Y up, +X right).
  [[nodiscard]] glm::vec3 forward() const;
  [[nodiscard]] glm::vec3 up() const;
  [[nodiscard]] glm::vec3 right() const;
  // Moves along the object's own axes (delta in local axes, world-scale units).
  void translate(glm::vec3 localDelta);
  // Turns the object so that its forward axis points at the point, keeping world up.
  void lookAt(glm::vec3 point);
  [[nodiscard]] glm::mat4 localToWorld() const;
  [[nodiscard]] glm::mat4 worldToLocal() const;

  // --- components
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const {
    return components_;
  }
  // The first live component of kind T (or derived from it) on this object, or null.
  template <class T>
  [[nodiscard]] T* find() const;
  // Like find, then the nearest ancestor's.
  template <class T>
  [[nodiscard]] T* findInParents() const;
  // On this object and its descendants, depth first; activeOnly keeps to the objects active
  // in the hierarchy (already inside the onEnable of this object's components).
  template <class T>
  [[nodiscard]] std::vector<T*> findAllInChildren(bool activeOnly = false) const;
  template <class T>
  [[nodiscard]] T* findInChildren(bool activeOnly = false) const;
  // Adds a component; it wakes and enables at once when the object is active.
  template <class T>
  T& add();
  Component& addComponent(std::unique_ptr<Component> component, const TypeInfo& type);

 private:
  friend class World;
  friend class ObjectBuilder;
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool activeOnly) const;
  template <class T>
  [[nodiscard]] T* findBelow(bool activeOnly) const;
  // World poses are worked out when first read after a move, then kept until the object or
  // an ancestor moves again.
  enum Kept : uint8_t { keptMatrix = 1, keptInverse = 2, keptRotation = 4 };
  void moved() {
    if (kept_ != 0) forgetWorldPoses();
  }
  void forgetWorldPoses();
  [[nodiscard]] const glm::mat4& toWorld() const;
  [[nodiscard]] const glm::mat4& toLocal() const;
  [[nodiscard]] const glm::quat& worldRotation() const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  Scene* scene_ = nullptr;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  std::vector<std::unique_ptr<Component>> components_;
  // Once an object keeps nothing, neither does anything below it: forgetting stops there.
  mutable uint8_t kept_ = 0;
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::mat4 toWorld_{1.0f};
  mutable glm::mat4 toLocal_{1.0f};
  std::string templateName_;
};

// Shows or hides an object that a field may or may not hold: an absent one is skipped.
inline void setActive(const Ref<SceneObject>& object, bool active) {
  if (SceneObject* target = object.get()) target->setActive(active);
}

}  // namespace engine
