#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace engine::store {

// A fixed ring that one thread fills and one other thread empties, with no lock: each side owns
// its index and publishes it with release, the other reads it with acquire. Slots are written
// and read in place and live as long as the ring, so whatever memory a slot holds (a string's
// buffer) stays with its producer and is reused: the consumer never frees what the producer
// allocated, and a full ring refuses rather than waits.
template <typename Slot, size_t Capacity>
class HandoffRing {
  static_assert(Capacity > 0 && (Capacity & (Capacity - 1)) == 0, "a power of two");

 public:
  HandoffRing() : slots_(Capacity) {}
  HandoffRing(const HandoffRing&) = delete;
  HandoffRing& operator=(const HandoffRing&) = delete;

  // Producer: fill(Slot&) writes the next slot. False, with nothing written, when full.
  template <typename Fill>
  bool tryPush(Fill&& fill) {
    const size_t head = head_.load(std::memory_order_relaxed);
    if (head - producerSeenTail_ == Capacity) {
      producerSeenTail_ = tail_.load(std::memory_order_acquire);
      if (head - producerSeenTail_ == Capacity) return false;
    }
    fill(slots_[head & (Capacity - 1)]);
    head_.store(head + 1, std::memory_order_release);
    return true;
  }

  // Consumer: read(Slot&) for each slot filled before the call, oldest first, then frees them
  // for the producer. Slots filled meanwhile wait for the next call.
  template <typename Read>
  void popAll(Read&& read) {
    const size_t tail = tail_.load(std::memory_order_relaxed);
    const size_t head = head_.load(std::memory_order_acquire);
    for (size_t i = tail; i != head; ++i) read(slots_[i & (Capacity - 1)]);
    tail_.store(head, std::memory_order_release);
  }

  // Either side: nothing waits to be read. The consumer's answer holds until it pops.
  [[nodiscard]] bool empty() const {
    return head_.load(std::memory_order_acquire) == tail_.load(std::memory_order_acquire);
  }

 private:
  // Each index on a cache line of its own, so one side's writes do not evict the other's reads.
  static constexpr size_t kLine = 64;

  std::vector<Slot> slots_;
  alignas(kLine) std::atomic<size_t> head_{0};  // next slot to fill, written by the producer
  size_t producerSeenTail_ = 0;                 // producer only: tail_ when last looked at
  alignas(kLine) std::atomic<size_t> tail_{0};  // next slot to read, written by the consumer
};

}  // namespace engine::store
