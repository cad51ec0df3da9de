/*
 * Stores each object's transform relative to its parent and works out world poses from it on
 * demand. A pose read climbs the parents and keeps the matrix, its inverse or the rotation under
 * separate flags. A transform setter stores the local value, then calls moved(), which drops what
 * the object and those below it kept; world-space setters first convert through the parent's pose.
 * Changes of activity, parent or components are passed on to the World.
 */
#include "engine/core/object.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/scene/scene.h"

namespace engine {

SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active || isDestroyed()) return;
  activeSelf_ = active;
  world().refreshActivity(*this);
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPlacement) {
  // Parenting to itself or a descendant would close a loop that path() and the pose reads climb
  // forever.
  if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(*this))) return;
  // Read before parent_ changes, since all three are worked out through the old parent.
  const glm::vec3 worldPosition = position();
  const glm::quat worldRotation = rotation();
  const glm::vec3 worldScale = lossyScale();
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  std::erase(siblings, this);
  parent_ = parent;
  // Poses kept under the old parent go now; one left here could also outlast later moves of a new
  // parent that keeps nothing, where forgetting stops.
  moved();
  if (parent) {
    scene_ = parent->scene_;
    parent->children_.push_back(this);
  } else {
    scene_->roots_.push_back(this);
  }
  if (keepWorldPlacement) {
    setPositionAndRotation(worldPosition, worldRotation);
    const glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1.0f);
    // Scales multiply down the chain: a world scale of 6 under a parent scale of 2 leaves 3.
    localScale_ = worldScale / parentScale;
    moved();
  }
  world().structureChanged();
  world().refreshActivity(*this);
}

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (SceneObject* child : children_) {
    if (!child->isDestroyed() && child->name_ == name) return child;
  }
  return nullptr;
}

bool SceneObject::isDescendantOf(const SceneObject& other) const {
  for (const SceneObject* o = parent_; o != nullptr; o = o->parent_) {
    if (o == &other) return true;
  }
  return false;
}

std::string SceneObject::path() const {
  return (parent_ ? parent_->path() : std::string()) + "/" + name_;
}

glm::vec3 SceneObject::localEulerAngles() const {
  return eulerFromQuat(localRotation_);
}
void SceneObject::setLocalEulerAngles(glm::vec3 degrees) {
  localRotation_ = quatFromEuler(degrees);
  moved();
}

void SceneObject::forgetWorldPoses() {
  kept_ = 0;
  for (SceneObject* child : children_) child->moved();
}

const glm::mat4& SceneObject::toWorld() const {
  if ((kept_ & keptMatrix) == 0) {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                            glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
    // Asking the parent makes it keep its matrix too, so a child never keeps one its parent lacks,
    // which moved() relies on.
    toWorld_ = parent_ ? parent_->toWorld() * local : local;
    kept_ |= keptMatrix;
  }
  return toWorld_;
}

const glm::mat4& SceneObject::toLocal() const {
  if ((kept_ & keptInverse) == 0) {
    toLocal_ = glm::inverse(toWorld());
    kept_ |= keptInverse;
  }
  return toLocal_;
}

const glm::quat& SceneObject::worldRotation() const {
  if ((kept_ & keptRotation) == 0) {
    worldRotation_ =
        parent_ ? glm::normalize(parent_->worldRotation() * localRotation_) : localRotation_;
    kept_ |= keptRotation;
  }
  return worldRotation_;
}

glm::mat4 SceneObject::localToWorld() const {
  return toWorld();
}

glm::mat4 SceneObject::worldToLocal() const {
  return toLocal();
}

glm::vec3 SceneObject::position() const {
  return parent_ ? glm::vec3(parent_->toWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

void SceneObject::setPosition(glm::vec3 p) {
  // With an unrotated parent at x = 10 scaled by 2, a world x of 14 is stored as 2.
  localPosition_ = parent_ ? glm::vec3(parent_->toLocal() * glm::vec4(p, 1.0f)) : p;
  moved();
}

glm::quat SceneObject::rotation() const {
  return parent_ ? worldRotation() : localRotation_;
}

void SceneObject::setRotation(glm::quat q) {
  q = glm::normalize(q);
  // World rotation is parent times local, so the parent's inverse goes on the left: yaw 120 under
  // a parent at yaw 90 stores yaw 30.
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->worldRotation()) * q) : q;
  moved();
}

glm::vec3 SceneObject::eulerAngles() const {
  return eulerFromQuat(rotation());
}
void SceneObject::setEulerAngles(glm::vec3 degrees) {
  setRotation(quatFromEuler(degrees));
}

glm::vec3 SceneObject::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void SceneObject::setPositionAndRotation(glm::vec3 p, glm::quat q) {
  setPosition(p);
  setRotation(q);
}

glm::vec3 SceneObject::forward() const {
  return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 SceneObject::up() const {
  return rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 SceneObject::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}

void SceneObject::translate(glm::vec3 localDelta) {
  setPosition(position() + rotation() * localDelta);
}

void SceneObject::lookAt(glm::vec3 point) {
  const glm::vec3 direction = point - position();
  // Closer than 1e-6 units there is no usable direction, and the object keeps its rotation.
  if (glm::dot(direction, direction) < 1e-12f) return;
  setRotation(lookRotation(direction));
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component, const TypeInfo& type) {
  // Taken before std::move hands the ownership on.
  Component& ref = *component;
  world().attachComponent(*this, std::move(component), type);
  return ref;
}

}  // namespace engine
