#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/app/application.h"
#include "engine/app/log.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/service.h"
#include "engine/reflect/reflect.h"
#include "engine/time/clock.h"
#include "engine/time/scheduler.h"

namespace engine {

class TypeRegistry;
class Modules;
class PersistentStore;
class ScratchStoreFile;
class SceneManager;
class AssetStore;
class Scene;
class NavMeshCache;
class ContentCache;

struct WorldConfig {
  std::string contentDir = MECHSHIFT_CONTENT_DIR;
  // The saved progress file; empty gives the world a fresh file of its own, removed with it.
  std::string storePath;
  std::string build = "main";
  uint64_t seed = 0;
  // The types scene files and scripts may name and the services every world adds; null:
  // the engine's own (engineModules()).
  std::shared_ptr<const Modules> modules;
  // Navigation meshes made by other worlds of this process (a relaunch, a simulated
  // population); null: the world makes its own.
  std::shared_ptr<NavMeshCache> navMeshes;
  // Content files read by other worlds of this process, checked and parsed once for all;
  // null: the world reads its own.
  std::shared_ptr<ContentCache> content;
};

// Everything of one run: scenes, objects, clock, scheduler, store, services, random
// source and the game's static fields. Two worlds never share anything.
//
// The frame order is written down in engine/core/lifecycle.md.
class World {
 public:
  explicit World(WorldConfig config = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- services of the engine
  [[nodiscard]] const WorldConfig& config() const { return config_; }
  // Reads its content from another folder from now on, as if it had been made with it; only
  // while nothing was read from the old one (no object, template, asset or scene yet).
  // Throws std::logic_error after that, ContentError when the folder lacks the build.
  void useContent(std::string dir);
  [[nodiscard]] const TypeRegistry& types() const;
  [[nodiscard]] const HandleTable& handles() const { return handles_; }
  [[nodiscard]] FrameClock& clock() { return clock_; }
  [[nodiscard]] const FrameClock& clock() const { return clock_; }
  [[nodiscard]] Scheduler& scheduler() { return *scheduler_; }
  [[nodiscard]] Log& log() { return log_; }
  [[nodiscard]] Random& random() { return random_; }
  [[nodiscard]] Application& app() { return app_; }
  [[nodiscard]] Input& input() { return input_; }
  [[nodiscard]] PersistentStore& store();
  [[nodiscard]] SceneManager& scenes() { return *scenes_; }
  [[nodiscard]] AssetStore& assets() { return *assets_; }

  // World services (physics, animation, tweens, ...), one per type: adding a type that is
  // already there gives the one there.
  template <class S, class... Args>
  S& addService(Args&&... args) {
    if (S* existing = findService<S>()) return *existing;
    auto service = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *service;
    serviceIndex_.push_back({&typeid(S), service.get()});
    services_.push_back(std::move(service));
    return ref;
  }
  // Per-frame code asks for services: the few there are go by the address of their type's
  // record first (hashing the type's name took longer), then by the type itself, as a
  // library of its own may hold another record of the same type.
  template <class S>
  [[nodiscard]] S* findService() const {
    const std::type_info& type = typeid(S);
    for (const auto& [t, service] : serviceIndex_) {
      if (t == &type) return static_cast<S*>(service);
    }
    for (const auto& [t, service] : serviceIndex_) {
      if (*t == type) return static_cast<S*>(service);
    }
    return nullptr;
  }
  // A service the caller knows is there; its absence is a programming error.
  template <class S>
  [[nodiscard]] S& service() const {
    S* found = findService<S>();
    if (found == nullptr)
      throw std::logic_error(std::string("no world service ") + typeid(S).name());
    return *found;
  }

  // The game's static fields: one record S per world, made on first use.
  template <class S>
  [[nodiscard]] S& statics() {
    auto& slot = statics_[typeid(S)];
    if (!slot) slot = std::shared_ptr<void>(std::make_shared<S>());
    return *static_cast<S*>(slot.get());
  }
  // The live instance of a singleton component (registered with `r.singleton(...)`), or null.
  template <class T>
  [[nodiscard]] T* instance() {
    return statics<SingletonSlot<T>>().instance.get();
  }

  // --- objects
  // A new object at the root of the active scene (or under parent); active at once.
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  // A copy of a template (or of any object) at a position and rotation, at the root of
  // the active scene. References inside the template point to the copy's own parts.
  SceneObject& instantiate(const SceneObject& original, glm::vec3 position, glm::quat rotation);
  // A copy under parent: keepWorldPlacement false keeps the template's local layout.
  SceneObject& instantiate(const SceneObject& original, SceneObject* parent,
                           bool keepWorldPlacement = false);
  void destroy(SceneObject& object);
  void destroy(SceneObject& object, double delaySeconds);
  void destroy(Component& component);
  void keepAcrossSceneChanges(SceneObject& object);

  // Among objects active in the hierarchy, in load order.
  [[nodiscard]] SceneObject* findActiveObject(std::string_view name) const;
  [[nodiscard]] SceneObject* findActiveWithTag(std::string_view tag) const;
  [[nodiscard]] std::vector<SceneObject*> findAllActiveWithTag(std::string_view tag) const;
  // The first live component of kind T in all loaded scenes, in load order then hierarchy
  // order; activeOnly counts only objects active in the hierarchy.
  template <class T>
  [[nodiscard]] T* findFirst(bool activeOnly = false) const {
    for (const KindMember& m : componentsOfKind(typeid(T), &castTo<T>)) {
      if (counts(*m.component, activeOnly)) return static_cast<T*>(m.cast);
    }
    return nullptr;
  }
  // The first one for which match(const T&) holds.
  template <class T, class Match>
  [[nodiscard]] T* findFirst(bool activeOnly, const Match& match) const {
    for (const KindMember& m : componentsOfKind(typeid(T), &castTo<T>)) {
      if (counts(*m.component, activeOnly) && match(*static_cast<const T*>(m.cast))) {
        return static_cast<T*>(m.cast);
      }
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> findAll(bool activeOnly = false) const {
    std::vector<T*> out;
    for (const KindMember& m : componentsOfKind(typeid(T), &castTo<T>)) {
      if (counts(*m.component, activeOnly)) out.push_back(static_cast<T*>(m.cast));
    }
    return out;
  }
  // Calls visit(T&) on each component findAll would list, in the same order, without making
  // the list; visit must not add or remove objects or components.
  template <class T, class Visit>
  void forEachOf(Visit&& visit, bool activeOnly = false) const {
    for (const KindMember& m : componentsOfKind(typeid(T), &castTo<T>)) {
      if (counts(*m.component, activeOnly)) visit(*static_cast<T*>(m.cast));
    }
  }
  // Every live component of every loaded scene, in load order then hierarchy order.
  [[nodiscard]] const std::vector<Component*>& componentsInOrder() const;
  // Every live object of every loaded scene, in the same order.
  [[nodiscard]] std::vector<SceneObject*> objectsInOrder() const;
  // Changes whenever an object or a component comes or goes or an object changes parent,
  // in any scene: a lookup of children or components kept beside it holds while it reads
  // the same.
  [[nodiscard]] uint64_t structureVersion() const { return structureVersion_; }

  // --- contacts and pointer, raised on the components of both objects
  void raiseTriggerEnter(SceneObject& a, SceneObject& b);
  void raiseCollisionEnter(SceneObject& a, SceneObject& b);
  enum class PointerEvent { Down, Up, Click };
  void raisePointer(SceneObject& object, PointerEvent event);

  // --- the frame
  void step();
  [[nodiscard]] bool inFrame() const { return inFrame_; }

  // --- used by the engine's own parts (scene loading, templates)
  SceneObject& newObject(std::string name, Scene* scene, SceneObject* parent);
  void attachComponent(SceneObject& object, std::unique_ptr<Component> component,
                       const TypeInfo& type);
  // Runs wake and enable for an object tree whose activity may have changed.
  void refreshActivity(SceneObject& object);
  // Destroys without hooks: objects of a scene file that failed, never woken.
  void discard(SceneObject& object);
  void structureChanged() { ++structureVersion_; }
  void destroyScene(Scene& scene);
  void notifySceneLoaded(Scene& scene) {
    for (auto& service : services_) service->sceneLoaded(scene);
  }
  [[nodiscard]] Scene& survivorScene() { return *survivors_; }
  [[nodiscard]] Scene& templateScene() { return *templates_; }
  void collectGarbage();

 private:
  void runStarts();
  void runPhysicsStep(float dt);
  void runUpdates();
  // The started, enabled components that have the hook, in order; changed only between
  // walks (on a start, an enable, a structure change or garbage), never during one.
  struct HookWalk {
    std::vector<Component*> components;
    uint64_t orderVersion = 0;
    bool stale = true;
    bool walking = false;
  };
  template <class Call>
  void runStartedHook(HookWalk& walk, bool Component::*lacks, Call call);
  void listHooked(bool Component::*lacks, std::vector<Component*>& out) const;
  void runDelayedDestroys();
  void queueStart(Component& component);
  void activate(Component& component);
  void deactivate(Component& component);
  std::vector<SceneObject*> detachTree(SceneObject& object);
  static std::vector<SceneObject*> treeOf(SceneObject& root);
  void appendInOrder(SceneObject& object, std::vector<Component*>& out) const;
  // The components of one kind, in order: found anew once per change of the order, since
  // lookups by kind run in frames (the main camera, each frame); whether a class is of the
  // kind is asked once a class, as a cast that fails costs a name compare per base.
  struct KindMember {
    Component* component;
    void* cast;  // the component as the kind asked for
  };
  struct KindList {
    std::vector<KindMember> members;
    uint64_t orderVersion = 0;
    std::unordered_map<const std::type_info*, bool> classes;  // of the kind or not
  };
  template <class T>
  static void* castTo(Component* c) {
    return dynamic_cast<T*>(c);
  }
  const std::vector<KindMember>& componentsOfKind(const std::type_info& kind,
                                                  void* (*cast)(Component*)) const;
  static bool counts(const Component& c, bool activeOnly) {
    return !c.isDestroyed() && (!activeOnly || c.sceneObject().activeInHierarchy());
  }
  template <class Match>
  SceneObject* firstActive(const Match& match) const;
  SceneObject& cloneTree(const SceneObject& original, Scene* scene, SceneObject* parent);
  void raiseContact(SceneObject& a, SceneObject& b, bool trigger);
  void registerEntity(Entity& entity);
  friend class Component;
  friend class SceneObject;
  friend class ObjectBuilder;

  WorldConfig config_;
  std::unique_ptr<ScratchStoreFile> scratchStore_;  // when no store file was given
  std::shared_ptr<const Modules> modules_;
  HandleTable handles_;
  FrameClock clock_;
  Log log_{clock_};
  Random random_;
  Application app_;
  Input input_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<PersistentStore> store_;
  std::unique_ptr<AssetStore> assets_;
  std::unique_ptr<Scene> survivors_;
  std::unique_ptr<Scene> templates_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<WorldService>> services_;
  std::vector<std::pair<const std::type_info*, WorldService*>> serviceIndex_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> statics_;

  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> pendingStarts_;
  mutable std::vector<Component*> order_;
  uint64_t structureVersion_ = 1;
  mutable uint64_t orderVersion_ = 0;  // the structure order_ was listed at
  mutable std::unordered_map<const std::type_info*, KindList> kinds_;
  HookWalk updates_;
  HookWalk physicsSteps_;
  struct DelayedDestroy {
    double due;
    uint64_t order;
    Ref<SceneObject> object;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  uint64_t destroyOrder_ = 0;
  bool inFrame_ = false;
  bool garbage_ = false;
};

template <class T>
T& SceneObject::add() {
  auto component = std::make_unique<T>();
  T& ref = *component;
  addComponent(std::move(component), typeOf<T>());
  return ref;
}

}  // namespace engine
