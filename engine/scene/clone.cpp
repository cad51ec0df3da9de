// Copies of templates: every registered field is copied, then every property with a setter
// (a body's kinematic flag, a fill), and references that point inside the original tree are
// turned to the copy's own parts.
#include <unordered_map>
#include <vector>

#include "engine/core/world.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace engine {

namespace {

// Maps parts of the original tree, objects and components alike, to their copies. Anything not in
// the map comes back unchanged, so a reference to something outside the tree stays shared between
// original and copy.
struct Remap {
  std::unordered_map<const Entity*, Entity*> map;
  Entity* operator()(Entity* original) const {
    auto it = map.find(original);
    return it == map.end() ? original : it->second;
  }
};

void cloneValue(const TypeInfo& type, void* dst, const void* src, const Remap& remap);

void cloneFields(const TypeInfo& type, void* dst, const void* src, const Remap& remap) {
  for (const FieldInfo* field : type.allFields()) {
    cloneValue(*field->type, field->address(dst), field->address(const_cast<void*>(src)), remap);
  }
}

void cloneValue(const TypeInfo& type, void* dst, const void* src, const Remap& remap) {
  switch (type.kind) {
    case Kind::ObjectRef:
    case Kind::ComponentRef: {
      // The void pointer must go back to its own type before it widens to Entity*, since a base
      // may sit at another offset; the casts for writeRef() mirror this.
      auto* original = static_cast<Entity*>(
          type.kind == Kind::ObjectRef
              ? static_cast<Entity*>(static_cast<SceneObject*>(type.readRef(src)))
              : static_cast<Entity*>(static_cast<Component*>(type.readRef(src))));
      Entity* target = original ? remap(original) : nullptr;
      void* raw = type.kind == Kind::ObjectRef
                      ? static_cast<void*>(static_cast<SceneObject*>(target))
                      : static_cast<void*>(static_cast<Component*>(target));
      type.writeRef(dst, raw);
      return;
    }
    case Kind::List:
    case Kind::Array: {
      const size_t n = type.count(src);
      if (type.kind == Kind::List) type.resize(dst, n);
      for (size_t i = 0; i < n; ++i) {
        cloneValue(*type.element, type.at(dst, i), type.at(const_cast<void*>(src), i), remap);
      }
      return;
    }
    case Kind::Record:
      return cloneFields(type, dst, src, remap);
    case Kind::Event: {
      auto* listeners = type.sceneListeners(dst);
      *listeners = *type.sceneListeners(const_cast<void*>(src));
      // The listeners were copied whole, so their targets still point at the original's components
      // until turned here.
      for (PersistentCall& call : *listeners) {
        if (Component* c = call.target.get()) call.target = static_cast<Component*>(remap(c));
      }
      return;
    }
    default:
      type.copy(dst, src);
  }
}

}  // namespace

// Copies a tree in passes whose order matters: objects, then components, then values. When the
// first field is copied, every copy that a reference may need is already in remap, whichever way
// the reference points.
SceneObject& World::cloneTree(const SceneObject& original, Scene* scene, SceneObject* parent) {
  // The original tree, parents first, taken before any copy exists: a copy placed inside its
  // own original is not copied again.
  std::vector<const SceneObject*> froms{&original};
  // Index in froms of each object's parent. Children are added after their parent, so the parent's
  // copy is in pairs before it is needed. For R with children A and B, and C under A, froms is R,
  // A, B, C and this is 0, 0, 0, 1; the root's own entry is not used.
  std::vector<size_t> parentOf{0};
  for (size_t i = 0; i < froms.size(); ++i) {
    for (const SceneObject* child : froms[i]->children_) {
      froms.push_back(child);
      parentOf.push_back(i);
    }
  }
  Remap remap;
  std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;
  // Objects first, so that every reference into the tree has somewhere to point.
  for (size_t i = 0; i < froms.size(); ++i) {
    const SceneObject& from = *froms[i];
    SceneObject& to = newObject(from.name_, scene, i == 0 ? parent : pairs[parentOf[i]].second);
    to.tag_ = from.tag_;
    to.layer_ = from.layer_;
    to.activeSelf_ = from.activeSelf_;
    to.localPosition_ = from.localPosition_;
    to.localRotation_ = from.localRotation_;
    to.localScale_ = from.localScale_;
    remap.map[&from] = &to;
    pairs.emplace_back(&from, &to);
  }
  for (auto [from, to] : pairs) {
    for (const auto& c : from->components_) {
      if (c->isDestroyed() || !c->type_ || !c->type_->createComponent) continue;
      auto copy = c->type_->createComponent();
      remap.map[c.get()] = copy.get();
      copy->enabled_ = c->enabled_;
      attachComponent(*to, std::move(copy), *c->type_);
    }
  }
  for (auto [from, to] : pairs) {
    size_t j = 0;
    for (const auto& c : from->components_) {
      if (c->isDestroyed() || !c->type_ || !c->type_->createComponent) continue;
      // j counts only copied components, so the skip test has to match the one in the pass above.
      // With A, a destroyed B and C, the copy holds A and C, and C is found at j = 1.
      Component& copy = *to->components_[j++];
      cloneFields(*c->type_, &copy, c.get(), remap);
      // Setters run after this component's own fields are in place, but components later in the
      // pass exist with their fields not yet copied.
      for (const PropertyInfo* property : c->type_->settableProperties()) {
        property->set(&copy, property->get(c.get()));
      }
    }
  }
  SceneObject& root = *pairs.front().second;
  // A copy of a copy is still a copy of the same template.
  root.templateName_ = original.isTemplate_ ? original.name_ : original.templateName_;
  return root;
}

SceneObject& World::instantiate(const SceneObject& original, glm::vec3 position,
                                glm::quat rotation) {
  Scene* scene = scenes_->activeScene();
  if (scene == nullptr) scene = survivors_.get();
  SceneObject& copy = cloneTree(original, scene, nullptr);
  // With no parent, the local pose is also the world pose.
  copy.setLocalPose(position, glm::normalize(rotation));
  refreshActivity(copy);
  return copy;
}

SceneObject& World::instantiate(const SceneObject& original, SceneObject* parent,
                                bool keepWorldPlacement) {
  Scene* scene = parent ? parent->scene_ : scenes_->activeScene();
  if (scene == nullptr) scene = survivors_.get();
  const glm::vec3 position = original.position();
  const glm::quat rotation = original.rotation();
  SceneObject& copy = cloneTree(original, scene, parent);
  // Without this the copy keeps the original's local pose under the new parent: a root object at
  // (1, 0, 0) copied under an unrotated, unscaled parent at (5, 0, 0) lands at (6, 0, 0) instead
  // of staying at (1, 0, 0).
  if (keepWorldPlacement) copy.setPositionAndRotation(position, rotation);
  refreshActivity(copy);
  return copy;
}

}  // namespace engine
