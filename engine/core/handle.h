#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A generation-checked id: a stale handle finds nothing instead of freed memory.
struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names anything

  [[nodiscard]] bool isNull() const { return generation == 0; }
  friend bool operator==(const Handle&, const Handle&) = default;
};

class Entity;

// Maps handles to live entities; removing an entry invalidates every handle to it at once.
class HandleTable {
 public:
  [[nodiscard]] Handle add(Entity* entity);
  void remove(Handle handle);
  // No entity was ever registered.
  [[nodiscard]] bool neverUsed() const { return slots_.empty(); }
  [[nodiscard]] Entity* find(Handle handle) const {
    if (handle.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.index];
    return slot.generation == handle.generation ? slot.entity : nullptr;
  }

 private:
  struct Slot {
    Entity* entity = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

class World;

// What scene objects and components share: the world they live in and their handle.
class Entity {
 public:
  Entity() = default;
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  virtual ~Entity() = default;

  [[nodiscard]] World& world() const { return *world_; }
  [[nodiscard]] Handle handle() const { return handle_; }
  [[nodiscard]] bool isDestroyed() const { return destroyed_; }
  [[nodiscard]] const HandleTable* handleTable() const { return table_; }

 private:
  friend class World;
  World* world_ = nullptr;
  const HandleTable* table_ = nullptr;
  Handle handle_;
  bool destroyed_ = false;
};

}  // namespace engine
