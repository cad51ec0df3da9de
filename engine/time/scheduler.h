#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <queue>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/time/delay.h"
#include "engine/time/sequence.h"

namespace engine {

class World;
class Component;
struct OpInfo;

// Runs timed sequences and delayed or repeating calls. Waiting costs nothing per frame:
// timed waits sit in one min-heap per clock, and only due items are touched.
class Scheduler {
 public:
  explicit Scheduler(World& world);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the sequence at once up to its first wait.
  SequenceHandle start(Component& owner, Sequence sequence);
  void stop(SequenceHandle handle);
  void stopAllOf(Component& owner);
  [[nodiscard]] bool isRunning(SequenceHandle handle) const;

  // Calls op on owner after the delay, then every interval seconds of the same clock (if >= 0).
  void schedule(Component& owner, const OpInfo& op, Delay delay, double interval);
  // Cancels owner's calls of that operation; an empty name cancels all of them.
  void cancel(const Component& owner, std::string_view operation);
  [[nodiscard]] bool isScheduled(const Component& owner, std::string_view operation) const;

  // Actions of world services, which have no component to own a call (the simulated
  // platform services): one runs after the delay, in the due pass.
  void callLater(Delay delay, std::function<void()> action);
  // Runs in the due pass of the next frame, never in the frame it was queued in.
  void callNextFrame(std::function<void()> action);

  // The frame's due pass: everything that was due before it began, in the order it became due.
  void runDue();
  [[nodiscard]] size_t liveSequences() const { return liveSequences_; }
  [[nodiscard]] size_t liveCalls() const { return liveCalls_; }
  [[nodiscard]] size_t liveActions() const { return liveActions_ + frameActions_.size(); }

  // Entry points of the awaitables.
  void waitGame(uint32_t slot, double seconds);
  void waitReal(uint32_t slot, double seconds);
  void waitFrame(uint32_t slot);
  void waitUntil(uint32_t slot, std::function<bool()> condition);
  // Parks a sequence until signal() names the returned ticket, or until the timeout ends
  // (none: no timeout). Either way it resumes in a due pass, never inside the signal.
  uint32_t park(uint32_t slot, const std::optional<Delay>& timeout);
  void signal(uint32_t slot, uint32_t ticket);

 private:
  // A Timeout's generation field holds the ticket of the park it ends.
  enum class ItemKind : uint8_t { Sequence, Call, Timeout, Action };
  struct SequenceSlot {
    Sequence::Coroutine coroutine;
    Handle owner;
    uint32_t generation = 1;
    bool live = false;
    bool running = false;
    bool stopRequested = false;
    uint32_t parkedTicket = 0;  // 0: not parked
    std::function<bool()> condition;
  };
  struct CallSlot {
    Handle owner;
    const OpInfo* op = nullptr;
    double interval = -1.0;
    uint32_t generation = 1;
    TimeKind clock = TimeKind::Game;
    bool live = false;
  };
  struct ActionSlot {
    std::function<void()> action;
    uint32_t generation = 1;
    bool live = false;
  };
  struct FrameAction {
    uint64_t frame;  // queued during or after this frame
    std::function<void()> action;
  };
  struct Timer {
    double due;
    uint64_t order;  // when it was scheduled: ties and eligibility
    uint64_t stamp;  // eligible in passes that began after this stamp
    uint32_t slot;
    uint32_t generation;
    ItemKind kind;
  };
  struct Later {
    bool operator()(const Timer& a, const Timer& b) const {
      return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
  };
  using TimerHeap = std::priority_queue<Timer, std::vector<Timer>, Later>;
  struct DueItem {
    double overdue;
    uint64_t order;
    Timer timer;
  };

  uint32_t allocateSequence();
  void freeSequence(uint32_t slot);
  void resume(uint32_t slot);
  void runCall(const Timer& timer);
  void releaseCall(uint32_t slot);
  void runAction(const Timer& timer);
  void runFrameActions();
  void perform(const std::function<void()>& action);
  [[nodiscard]] TimerHeap& timersOf(TimeKind clock) {
    return clock == TimeKind::Game ? gameTimers_ : realTimers_;
  }
  [[nodiscard]] double now(TimeKind clock) const;
  void pushTimer(TimerHeap& heap, double due, uint32_t slot, uint32_t generation, ItemKind kind,
                 uint64_t stamp);
  void collectDue(TimerHeap& heap, double now, uint64_t passStamp, std::vector<DueItem>& out);
  void collectWaiters(uint64_t passStamp, std::vector<DueItem>& out);
  [[nodiscard]] bool isCurrent(const Timer& t) const;

  World& world_;
  std::vector<SequenceSlot> sequences_;
  std::vector<uint32_t> freeSequences_;
  std::vector<CallSlot> calls_;
  std::vector<uint32_t> freeCalls_;
  std::vector<ActionSlot> actions_;
  std::vector<uint32_t> freeActions_;
  std::vector<FrameAction> frameActions_;
  TimerHeap gameTimers_;
  TimerHeap realTimers_;
  std::unordered_map<uint64_t, std::vector<uint32_t>> callsByOwner_;
  std::vector<Timer> frameWaiters_;  // also the condition waiters, with their slot's condition
  uint64_t nextOrder_ = 1;
  uint32_t nextTicket_ = 1;
  size_t liveSequences_ = 0;
  size_t liveCalls_ = 0;
  size_t liveActions_ = 0;
};

}  // namespace engine
