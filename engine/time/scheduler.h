#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/time/delay.h"
#include "engine/time/sequence.h"
#include "engine/time/timer_wheel.h"

namespace engine {

class World;
class Component;
struct OpInfo;

// Runs timed sequences and delayed or repeating calls. Waiting costs nothing per frame:
// timed waits sit in one timer wheel per clock, and only due items are touched.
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
  void waitUntil(uint32_t slot, std::function<bool()> condition);
  // Parks a sequence until signal() names the returned ticket, or until the timeout ends
  // (none: no timeout). Either way it resumes in a due pass, never inside the signal.
  uint32_t park(uint32_t slot, const std::optional<Delay>& timeout);
  void signal(uint32_t slot, uint32_t ticket);

  // Gives everything waiting new orders from 1 on, keeping their order among themselves and
  // dropping lapsed entries. The due pass does it by itself long before the orders an entry
  // can hold run out; asked for during a pass, it happens before the next one.
  void renumber();

 private:
  enum class ItemKind : uint8_t { Sequence, Call, Action };
  // What a due pass reads of a sequence: kept apart from the rest so that the table of
  // many waiting sequences stays small.
  struct SequenceSlot {
    Sequence::Coroutine coroutine;  // none while free
    // The order of the timed entry or condition it waits on; 0: none, or the next pass (whose
    // order is the promise's). Entries of other orders lapse.
    uint64_t waitOrder = 0;
  };
  struct SequenceState {
    uint32_t generation = 1;
    uint32_t parkedTicket = 0;  // 0: not parked
    bool live = false;
    bool stopRequested = false;
  };
  struct CallSlot {
    Handle owner;
    const OpInfo* op = nullptr;
    double interval = -1.0;
    double due = 0.0;
    uint64_t timerOrder = 0;
    uint64_t stamp = 0;  // eligible in passes that began after this stamp
    TimeKind clock = TimeKind::Game;
    bool live = false;
  };
  struct ActionSlot {
    std::function<void()> action;
    uint64_t timerOrder = 0;
    bool live = false;
  };
  struct FrameAction {
    uint64_t frame;  // queued during or after this frame
    std::function<void()> action;
  };
  // An entry key packs the order it was scheduled in (ties, and for all but repeating calls
  // eligibility), its kind and its slot; ordering keys orders entries by when scheduled.
  static constexpr int kSlotBits = 24;
  static constexpr int kKindBits = 2;
  static constexpr int kOrderShift = kSlotBits + kKindBits;
  static constexpr uint32_t kMaxSlots = uint32_t(1) << kSlotBits;
  static constexpr uint64_t kRenumberAt = uint64_t(1) << (62 - kOrderShift);
  static uint64_t keyOf(uint64_t order, ItemKind kind, uint32_t slot) {
    return order << kOrderShift | uint64_t(kind) << kSlotBits | slot;
  }
  static uint64_t orderOf(uint64_t key) { return key >> kOrderShift; }
  static ItemKind kindOf(uint64_t key) { return ItemKind((key >> kSlotBits) & 3); }
  static uint32_t slotOf(uint64_t key) { return uint32_t(key & (kMaxSlots - 1)); }
  // Due in this pass: how long overdue, and what.
  struct Due {
    double overdue;
    uint64_t key;
  };
  // The order of the pass: longest overdue first, then in the order scheduled.
  static bool runsBefore(const Due& a, const Due& b) {
    return a.overdue != b.overdue ? a.overdue > b.overdue : a.key < b.key;
  }
  struct ConditionWaiter {
    uint64_t key;
    std::function<bool()> condition;
  };

  // The buffers of one due pass, kept between frames; a pass run from inside another (a
  // frame stepped by a sequence) has buffers of its own.
  struct Pass {
    uint64_t stamp = 0;  // the order it began at: what was scheduled since waits for the next
    std::vector<FrameAction> frameActions;
    detail::WaitList waiters;
    std::vector<uint64_t> conditions;
    std::vector<Due> game;
    std::vector<Due> real;
  };

  template <class Slot>
  static uint32_t takeSlot(std::vector<Slot>& slots, std::vector<uint32_t>& free);
  uint32_t allocateSequence();
  void freeSequence(uint32_t slot);
  // Resumes the sequence up to its next wait; one that ended is dealt with apart, out of the
  // way of the many resumes that only wait again.
  // The mark of a sequence being resumed is in its promise, where the resume writes anyway
  // (resumes nest when a sequence starts another).
  void resume(Sequence::promise_type& promise) {
    const auto coroutine = Sequence::Coroutine::from_promise(promise);
    promise.resuming = true;
    coroutine.resume();  // a sequence's failure is kept in its promise, never thrown
    promise.resuming = false;
    if (coroutine.done() || promise.stopRequested) [[unlikely]] {
      settle(promise.slot);
    }
  }
  void resume(uint32_t slot) { resume(sequences_[slot].coroutine.promise()); }
  static Sequence::promise_type& promiseOf(detail::WaitLink& link) {
    return static_cast<Sequence::promise_type&>(link);
  }
  static uint64_t keyOfWaiter(detail::WaitLink& link) {
    const Sequence::promise_type& p = promiseOf(link);
    return keyOf(p.frameOrder, ItemKind::Sequence, p.slot);
  }
  void settle(uint32_t slot);
  void releaseCall(uint32_t slot);
  void runCall(uint32_t slot);
  void runAction(uint32_t slot);
  void perform(const std::function<void()>& action);
  [[nodiscard]] TimerWheel& timersOf(TimeKind clock) {
    return clock == TimeKind::Game ? gameTimers_ : realTimers_;
  }
  [[nodiscard]] double now(TimeKind clock) const;
  uint64_t pushTimer(TimeKind clock, double due, uint32_t slot, ItemKind kind);
  void waitNextPass(uint32_t slot);

  // The due pass (scheduler_pass.cpp).
  void runPass(Pass& pass);
  void runFrameActions(Pass& pass);
  void checkConditions(Pass& pass);
  void collectDue(const Pass& pass, TimerWheel& timers, double now, std::vector<Due>& out);
  bool runRound(Pass& pass);
  void runMerged(Pass& pass);
  void runWaiters(detail::WaitList& waiters);
  void resumeWaiter(detail::WaitLink& link);
  void run(uint64_t key);
  [[nodiscard]] bool isCurrent(uint64_t key) const;
  [[nodiscard]] bool isEligible(uint64_t key, uint64_t passStamp) const;
  void renumberNow();

  World& world_;
  std::vector<SequenceSlot> sequences_;
  std::vector<SequenceState> sequenceStates_;  // by the same slots
  std::vector<uint32_t> freeSequences_;
  std::vector<CallSlot> calls_;
  std::vector<uint32_t> freeCalls_;
  std::vector<ActionSlot> actions_;
  std::vector<uint32_t> freeActions_;
  std::vector<FrameAction> frameActions_;
  std::unordered_map<uint64_t, std::vector<uint32_t>> callsByOwner_;
  TimerWheel gameTimers_;
  TimerWheel realTimers_;
  // Waiting for the next pass, in order (and the count of orders); those with a condition
  // apart, as theirs are checked before anything of the pass runs.
  detail::FrameQueue queue_;
  std::vector<ConditionWaiter> conditionWaiters_;
  Pass pass_;
  int passesRunning_ = 0;
  bool renumberAsked_ = false;
  uint32_t nextTicket_ = 1;
  size_t liveSequences_ = 0;
  size_t liveCalls_ = 0;
  size_t liveActions_ = 0;
};

}  // namespace engine
