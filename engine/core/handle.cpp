/*
 * Hands out slots for entities, reusing freed ones under a new generation so that older handles
 * stop matching.
 */
#include "engine/core/handle.h"

namespace engine {

Handle HandleTable::add(Entity* entity) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[index].entity = entity;
  return Handle{index, slots_[index].generation};
}

void HandleTable::remove(Handle handle) {
  if (find(handle) == nullptr) return;
  Slot& slot = slots_[handle.index];
  slot.entity = nullptr;
  // Wrapping past 4294967295 skips 0, which marks a null handle.
  if (++slot.generation == 0) slot.generation = 1;
  free_.push_back(handle.index);
}

}  // namespace engine
