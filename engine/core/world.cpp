/*
 * Builds and tears down a world and keeps its objects alive, awake and findable. The objects_ list
 * owns the objects and each object owns its components, while scenes, parents, the start queue and
 * cached lists hold plain pointers. Destruction therefore has two stages: flags, handles and hooks
 * first, then collectGarbage() frees the memory. Activity flows down the tree through
 * refreshActivity(), which wakes, enables or disables components and queues their start for the
 * next frame. A change to the hierarchy raises the structure version, and the ordered component
 * lists are made again when next asked for under a new version.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/modules.h"
#include "engine/reflect/registry.h"
#include "engine/scene/assets.h"
#include "engine/scene/content_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/scratch_store_file.h"
#include "engine/store/store.h"

namespace engine {

World::World(WorldConfig config) : config_(std::move(config)), random_(config_.seed) {
  modules_ = config_.modules ? config_.modules : engineModules();
  if (config_.storePath.empty()) {
    scratchStore_ = std::make_unique<ScratchStoreFile>();
    // The path must be settled here, because store() reads it from config_ when it opens the store
    // on first use.
    config_.storePath = scratchStore_->path();
  }
  if (!config_.content) config_.content = std::make_shared<ContentCache>();
  scheduler_ = std::make_unique<Scheduler>(*this);
  assets_ = std::make_unique<AssetStore>(*this);
  survivors_ = std::make_unique<Scene>("KeptAcrossScenes", "", -1);
  // A root object takes its activity from its scene's loaded_ flag, so without this kept objects
  // would turn inactive at their next refresh.
  survivors_->loaded_ = true;
  templates_ = std::make_unique<Scene>("Templates", "", -1);
  scenes_ = std::make_unique<SceneManager>(*this);
  addEngineServices(*this);
  modules_->addServices(*this);
  scenes_->useBuild(config_.build);
}

World::~World() {
  // Objects first (their components may still use services), then the rest.
  for (auto& object : objects_) {
    // With the flag set, destroy() returns at once for these objects, and this teardown itself
    // calls no onDisable or onDestroy.
    if (!object->isDestroyed()) object->destroyed_ = true;
  }
  scheduler_.reset();
  objects_.clear();
  scenes_.reset();
  services_.clear();
  store_.reset();
  scratchStore_.reset();  // after the store that had it open
}

void World::useContent(std::string dir) {
  if (!handles_.neverUsed() || assets_->hasRead()) {
    throw std::logic_error("the content folder cannot change once something was read from it");
  }
  config_.contentDir = std::move(dir);
  scenes_->useBuild(scenes_->buildName());
}

const TypeRegistry& World::types() const {
  return modules_->typeRegistry();
}

// Opens the store on the first call only. step() checks store_ directly, so a world that never
// saves does not open one just to deliver warnings.
PersistentStore& World::store() {
  if (!store_) {
    store_ = std::make_unique<PersistentStore>(
        config_.storePath, [this](const std::string& warning) { log_.warning(warning); });
  }
  return *store_;
}

// Must run before a Ref is made to the entity, since Ref copies the table and handle set here.
void World::registerEntity(Entity& entity) {
  entity.world_ = this;
  entity.table_ = &handles_;
  entity.handle_ = handles_.add(&entity);
}

// --- objects

SceneObject& World::newObject(std::string name, Scene* scene, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>();
  SceneObject& ref = *object;
  registerEntity(ref);
  ref.name_ = std::move(name);
  ref.parent_ = parent;
  // A given parent's scene wins over the scene argument, which keeps a tree within one scene.
  ref.scene_ = parent ? parent->scene_ : scene;
  ref.isTemplate_ = ref.scene_ == templates_.get();
  if (parent) {
    parent->children_.push_back(&ref);
  } else {
    ref.scene_->roots_.push_back(&ref);
  }
  objects_.push_back(std::move(object));
  structureChanged();
  return ref;
}

SceneObject& World::createObject(std::string name, SceneObject* parent) {
  Scene* scene = scenes_->activeScene();
  if (scene == nullptr) scene = survivors_.get();
  SceneObject& object = newObject(std::move(name), scene, parent);
  // The object has no components yet, so this only settles its active flag; components added later
  // wake in attachComponent().
  refreshActivity(object);
  return object;
}

void World::attachComponent(SceneObject& object, std::unique_ptr<Component> component,
                            const TypeInfo& type) {
  Component& ref = *component;
  registerEntity(ref);
  ref.object_ = &object;
  ref.type_ = &type;
  object.components_.push_back(std::move(component));
  structureChanged();
  // On an inactive object the component just waits, and refreshActivity() wakes it later. The
  // owner and type are set above because activate() reads both.
  if (object.activeInHierarchy_) activate(ref);
}

void World::keepAcrossSceneChanges(SceneObject& object) {
  SceneObject* root = &object;
  while (root->parent_) root = root->parent_;
  if (root->scene_ == survivors_.get() || root->isTemplate_) return;
  // destroyScene() works from the scene's roots_, so leaving that list is what spares the tree.
  // The whole tree moves, even when the call named a child, and its activity stays as it was.
  std::erase(root->scene_->roots_, root);
  survivors_->roots_.push_back(root);
  for (SceneObject* o : treeOf(*root)) o->scene_ = survivors_.get();
  structureChanged();
}

// --- activity

void World::refreshActivity(SceneObject& object) {
  if (object.isDestroyed()) return;
  const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_
                                           : (object.scene_ && object.scene_->loaded_);
  const bool active = object.activeSelf_ && parentActive && !object.isTemplate_;
  if (active != object.activeInHierarchy_) {
    // Set before the hooks run, so that they see the new state and a nested call can tell that it
    // changed again.
    object.activeInHierarchy_ = active;
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < object.components_.size(); ++i) {
      Component& c = *object.components_[i];
      if (c.isDestroyed()) continue;
      if (!object.activeInHierarchy_ && active) break;  // a hook deactivated it again
      active ? activate(c) : deactivate(c);
    }
  }
  // A hook flipped the state back, and the nested call has already dealt with the children.
  if (object.activeInHierarchy_ != active) return;
  // Walks a copy because hooks may add, move or destroy children; the parent check then skips
  // those that moved away.
  const std::vector<SceneObject*> children = object.children_;
  for (SceneObject* child : children) {
    if (child->parent_ == &object) refreshActivity(*child);
  }
}

void World::activate(Component& c) {
  if (c.isDestroyed()) return;
  if (!c.woken_) {
    // Set before any hook, so a nested activation cannot wake the component twice. A refused
    // singleton counts as woken too, so its onDestroy runs although wake() did not.
    c.woken_ = true;
    if (c.type_ && c.type_->claimInstance && !c.type_->claimInstance(c)) {
      destroy(*c.object_);  // a later duplicate of a singleton that keeps the first
      return;
    }
    c.wake();
    // wake() may have destroyed the component or switched its object off, and then it must not be
    // enabled.
    if (c.isDestroyed() || !c.object_->activeInHierarchy_) return;
  }
  if (c.enabled_ && !c.enabledHookRan_) {
    c.enabledHookRan_ = true;
    if (c.started_) updates_.stale = physicsSteps_.stale = true;  // else its start does it
    c.onEnable();
    queueStart(c);
  }
}

// Scheduled work stops even if the component was not enabled. A queued start stays in the queue,
// where runStarts() skips it if it is still inactive, and a later enable can queue it again.
void World::deactivate(Component& c) {
  if (c.enabledHookRan_) {
    c.enabledHookRan_ = false;
    c.onDisable();
  }
  scheduler_->stopAllOf(c);
}

void World::queueStart(Component& c) {
  // The queued flag keeps a component that is disabled and enabled again before the next frame
  // from being listed twice.
  if (c.started_ || c.startQueued_ || c.isDestroyed()) return;
  c.startQueued_ = true;
  pendingStarts_.push_back(&c);
}

// --- destruction

void World::destroy(SceneObject& object) {
  if (object.isDestroyed()) return;
  if (object.isTemplate_) {
    // Every later copy is made from it.
    log_.engineError(object.path() + ": a template cannot be destroyed, only its copies");
    return;
  }
  // From here the whole tree counts as destroyed, so a hook that destroys part of it again does
  // nothing.
  const std::vector<SceneObject*> tree = detachTree(object);
  for (SceneObject* o : tree) {
    for (auto& c : o->components_) {
      if (c->enabledHookRan_) {
        c->enabledHookRan_ = false;
        c->onDisable();
      }
    }
  }
  // A second pass, so every onDisable in the tree has run before the first onDestroy. Components
  // that never woke get no onDestroy.
  for (SceneObject* o : tree) {
    for (auto& c : o->components_) {
      scheduler_->stopAllOf(*c);
      if (c->woken_) c->onDestroy();
    }
  }
}

// The object and all below it, parents first.
std::vector<SceneObject*> World::treeOf(SceneObject& root) {
  std::vector<SceneObject*> tree{&root};
  // The list grows while it is walked, which gives level order: a root with children A and B,
  // where A has child A1, yields root, A, B, A1.
  for (size_t i = 0; i < tree.size(); ++i) {
    tree.insert(tree.end(), tree[i]->children_.begin(), tree[i]->children_.end());
  }
  return tree;
}

// Takes the tree out of the hierarchy and invalidates every handle into it first, so that
// its objects read as absent inside their own hooks. Returns the tree, parents first.
std::vector<SceneObject*> World::detachTree(SceneObject& object) {
  if (object.parent_) {
    std::erase(object.parent_->children_, &object);
  } else if (object.scene_) {
    std::erase(object.scene_->roots_, &object);
  }
  const std::vector<SceneObject*> tree = treeOf(object);
  for (SceneObject* o : tree) {
    o->destroyed_ = true;
    o->activeInHierarchy_ = false;
    handles_.remove(o->handle_);
    for (auto& c : o->components_) {
      // A component destroyed on its own earlier has already given up its handle.
      if (c->destroyed_) continue;
      c->destroyed_ = true;
      handles_.remove(c->handle_);
    }
  }
  garbage_ = true;
  structureChanged();
  return tree;
}

void World::destroy(Component& c) {
  if (c.isDestroyed()) return;
  c.destroyed_ = true;
  // The handle goes before the hooks, so a Ref to the component reads as absent inside them. The
  // component stays in its object's list until collectGarbage().
  handles_.remove(c.handle_);
  if (c.enabledHookRan_) {
    c.enabledHookRan_ = false;
    c.onDisable();
  }
  scheduler_->stopAllOf(c);
  if (c.woken_) c.onDestroy();
  garbage_ = true;
  structureChanged();
}

void World::destroy(SceneObject& object, double delaySeconds) {
  // Called at time 10 with a delay of 2.5, this falls due at 12.5. The counter keeps calls with
  // equal due times in order, and the Ref lets an object destroyed sooner be passed over.
  delayedDestroys_.push_back({clock_.time() + delaySeconds, ++destroyOrder_, &object});
}

void World::discard(SceneObject& object) {
  if (!object.isDestroyed()) detachTree(object);
}

void World::destroyScene(Scene& scene) {
  for (auto& service : services_) service->sceneUnloading(scene);
  scene.loaded_ = false;
  // Copied because each destroy() erases its root from scene.roots_.
  const std::vector<SceneObject*> roots = scene.roots_;
  for (SceneObject* root : roots) destroy(*root);
}

void World::collectGarbage() {
  if (!garbage_) return;
  garbage_ = false;
  // The start queue holds plain pointers: drop the destroyed ones before they are freed.
  std::erase_if(pendingStarts_, [](Component* c) { return c->destroyed_; });
  for (auto& object : objects_) {
    std::erase_if(object->components_, [](const auto& c) { return c->destroyed_; });
  }
  std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
  // The cached lists hold plain pointers to components, so they must be made again before their
  // next use.
  structureChanged();
}

// --- lookups

void World::appendInOrder(SceneObject& object, std::vector<Component*>& out) const {
  for (auto& c : object.components_) {
    if (!c->destroyed_) out.push_back(c.get());
  }
  for (SceneObject* child : object.children_) appendInOrder(*child, out);
}

const std::vector<Component*>& World::componentsInOrder() const {
  // The structure version starts at 1 and this one at 0, so the first call always builds the list.
  // The reference returned is to the shared list, which a later call may refill.
  if (orderVersion_ != structureVersion_) {
    order_.clear();
    for (Scene* scene : scenes_->loadedScenes()) {
      for (SceneObject* root : scene->roots_) appendInOrder(*root, order_);
    }
    orderVersion_ = structureVersion_;
  }
  return order_;
}

const std::vector<World::KindMember>& World::componentsOfKind(const std::type_info& kind,
                                                              void* (*cast)(Component*)) const {
  // Must come first: it brings orderVersion_ up to date for the comparison below.
  const std::vector<Component*>& all = componentsInOrder();
  KindList& list = kinds_[&kind];
  if (list.orderVersion != orderVersion_) {
    list.members.clear();
    for (Component* c : all) {
      // The answer for a class outlives rebuilds. With 200 components of 10 classes, 10 trial
      // casts settle which classes match, and after that only matching components are cast.
      const auto [known, added] = list.classes.try_emplace(&typeid(*c), false);
      if (added) known->second = cast(c) != nullptr;
      if (known->second) list.members.push_back({c, cast(c)});
    }
    list.orderVersion = orderVersion_;
  }
  return list.members;
}

std::vector<SceneObject*> World::objectsInOrder() const {
  std::vector<SceneObject*> out;
  for (Scene* scene : scenes_->loadedScenes()) {
    for (SceneObject* root : scene->roots_) {
      std::vector<SceneObject*> stack{root};
      while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        out.push_back(o);
        // Pushed in reverse so the first child is popped next, giving each object before its
        // children and siblings in order, as appendInOrder() does.
        stack.insert(stack.end(), o->children_.rbegin(), o->children_.rend());
      }
    }
  }
  return out;
}

namespace {

// The first object of the tree, depth first, that matches; an inactive object's children are
// inactive too, so the walk skips them.
template <class Match>
SceneObject* firstActiveIn(SceneObject& root, const Match& match) {
  if (!root.activeInHierarchy()) return nullptr;
  if (match(root)) return &root;
  for (SceneObject* child : root.children()) {
    if (SceneObject* found = firstActiveIn(*child, match)) return found;
  }
  return nullptr;
}

}  // namespace

// Walked in place rather than through objectsInOrder(): enemies without a target look for the
// player this way every frame.
template <class Match>
SceneObject* World::firstActive(const Match& match) const {
  for (Scene* scene : scenes_->loadedScenes()) {
    for (SceneObject* root : scene->roots_) {
      if (SceneObject* found = firstActiveIn(*root, match)) return found;
    }
  }
  return nullptr;
}

SceneObject* World::findActiveObject(std::string_view name) const {
  return firstActive([&](const SceneObject& o) { return o.name() == name; });
}

SceneObject* World::findActiveWithTag(std::string_view tag) const {
  return firstActive([&](const SceneObject& o) { return o.tag() == tag; });
}

std::vector<SceneObject*> World::findAllActiveWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (SceneObject* o : objectsInOrder()) {
    if (o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o);
  }
  return out;
}

// --- contacts and pointer

void World::raiseContact(SceneObject& a, SceneObject& b, bool trigger) {
  const Ref<SceneObject> refA(a), refB(b);
  auto deliver = [trigger](SceneObject& self, const Ref<SceneObject>& other) {
    for (size_t i = 0; i < self.components_.size(); ++i) {
      Component& c = *self.components_[i];
      // Checked again for each component, since an earlier hook may have disabled this one or
      // destroyed the other object.
      if (!c.isActiveAndEnabled() || !other) continue;
      trigger ? c.onTriggerEnter(*other) : c.onCollisionEnter(*other);
    }
  };
  if (refA && refB) deliver(a, refB);
  // Tested anew because the hooks of a may have destroyed either object, in which case b hears
  // nothing.
  if (refA && refB) deliver(b, refA);
}

void World::raiseTriggerEnter(SceneObject& a, SceneObject& b) {
  raiseContact(a, b, true);
}
void World::raiseCollisionEnter(SceneObject& a, SceneObject& b) {
  raiseContact(a, b, false);
}

void World::raisePointer(SceneObject& object, PointerEvent event) {
  // Goes by index because a handler may add components, which would invalidate iterators; one
  // added and active during the walk gets this event too.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (!c.isActiveAndEnabled()) continue;
    switch (event) {
      case PointerEvent::Down:
        c.onPointerDown();
        break;
      case PointerEvent::Up:
        c.onPointerUp();
        break;
      case PointerEvent::Click:
        c.onPointerClick();
        break;
    }
  }
}

}  // namespace engine
