#include "engine/time/scheduler.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {

namespace {
uint64_t ownerKey(Handle h) {
  return (uint64_t(h.index) << 32) | h.generation;
}

// Drops finished entries when the list reaches a power of two: adding stays O(1) amortised
// however many items one owner holds.
template <class T, class Finished>
void pruneWhenFull(std::vector<T>& items, Finished finished) {
  const size_t n = items.size();
  if (n >= 8 && (n & (n - 1)) == 0) std::erase_if(items, finished);
}

// A free slot of the table, reused when one was released, else a new one at the end.
template <class Slot>
uint32_t takeSlot(std::vector<Slot>& slots, std::vector<uint32_t>& free) {
  if (!free.empty()) {
    const uint32_t slot = free.back();
    free.pop_back();
    return slot;
  }
  slots.emplace_back();
  return static_cast<uint32_t>(slots.size() - 1);
}
}  // namespace

namespace detail {
void waitGame(Sequence::Coroutine h, double seconds) {
  h.promise().scheduler->waitGame(h.promise().slot, seconds);
}
void waitReal(Sequence::Coroutine h, double seconds) {
  h.promise().scheduler->waitReal(h.promise().slot, seconds);
}
void waitFrame(Sequence::Coroutine h) {
  h.promise().scheduler->waitFrame(h.promise().slot);
}
void waitUntil(Sequence::Coroutine h, std::function<bool()> condition) {
  h.promise().scheduler->waitUntil(h.promise().slot, std::move(condition));
}
}  // namespace detail

Scheduler::Scheduler(World& world) : world_(world) {}

Scheduler::~Scheduler() {
  for (SequenceSlot& s : sequences_) {
    if (s.live && s.coroutine) s.coroutine.destroy();
  }
}

// --- sequences

uint32_t Scheduler::allocateSequence() {
  const uint32_t slot = takeSlot(sequences_, freeSequences_);
  sequences_[slot].live = true;
  ++liveSequences_;
  return slot;
}

void Scheduler::freeSequence(uint32_t slot) {
  SequenceSlot& s = sequences_[slot];
  Sequence::Coroutine coroutine = std::exchange(s.coroutine, {});
  s.live = false;
  s.running = false;
  s.stopRequested = false;
  s.parkedTicket = 0;
  s.condition = nullptr;
  if (++s.generation == 0) s.generation = 1;
  freeSequences_.push_back(slot);
  --liveSequences_;
  if (coroutine) coroutine.destroy();
}

SequenceHandle Scheduler::start(Component& owner, Sequence sequence) {
  Sequence::Coroutine coroutine = sequence.release();
  if (!coroutine) return {};
  const uint32_t slot = allocateSequence();
  SequenceSlot& s = sequences_[slot];
  s.coroutine = coroutine;
  s.owner = owner.handle();
  coroutine.promise().scheduler = this;
  coroutine.promise().slot = slot;
  const SequenceHandle handle{Handle{slot, s.generation}};
  pruneWhenFull(owner.sequences_, [this](const SequenceHandle& h) { return !isRunning(h); });
  owner.sequences_.push_back(handle);
  resume(slot);
  return handle;
}

void Scheduler::resume(uint32_t slot) {
  Sequence::Coroutine coroutine = sequences_[slot].coroutine;
  sequences_[slot].running = true;
  coroutine.resume();
  SequenceSlot& s = sequences_[slot];  // the vector may have grown meanwhile
  s.running = false;
  if (coroutine.promise().error) {
    try {
      std::rethrow_exception(coroutine.promise().error);
    } catch (const std::exception& e) {
      world_.log().engineError(std::string("a timed sequence failed: ") + e.what());
    }
  }
  if (coroutine.done() || s.stopRequested) freeSequence(slot);
}

bool Scheduler::isRunning(SequenceHandle handle) const {
  const Handle h = handle.id;
  return !h.isNull() && h.index < sequences_.size() && sequences_[h.index].live &&
         sequences_[h.index].generation == h.generation && !sequences_[h.index].stopRequested;
}

void Scheduler::stop(SequenceHandle handle) {
  if (!isRunning(handle)) return;
  SequenceSlot& s = sequences_[handle.id.index];
  if (s.running) {
    s.stopRequested = true;  // it ends at its next wait
  } else {
    freeSequence(handle.id.index);
  }
}

void Scheduler::stopAllOf(Component& owner) {
  const std::vector<SequenceHandle> handles = std::move(owner.sequences_);
  owner.sequences_.clear();
  for (const SequenceHandle& h : handles) stop(h);
}

void Scheduler::pushTimer(TimerHeap& heap, double due, uint32_t slot, uint32_t generation,
                          ItemKind kind, uint64_t stamp) {
  heap.push(Timer{due, nextOrder_++, stamp, slot, generation, kind});
}

void Scheduler::waitGame(uint32_t slot, double seconds) {
  pushTimer(gameTimers_, world_.clock().time() + seconds, slot, sequences_[slot].generation,
            ItemKind::Sequence, nextOrder_);
}

void Scheduler::waitReal(uint32_t slot, double seconds) {
  pushTimer(realTimers_, world_.clock().realTime() + seconds, slot, sequences_[slot].generation,
            ItemKind::Sequence, nextOrder_);
}

void Scheduler::waitFrame(uint32_t slot) {
  frameWaiters_.push_back(
      Timer{0.0, nextOrder_, nextOrder_, slot, sequences_[slot].generation, ItemKind::Sequence});
  ++nextOrder_;
}

void Scheduler::waitUntil(uint32_t slot, std::function<bool()> condition) {
  sequences_[slot].condition = std::move(condition);
  waitFrame(slot);
}

uint32_t Scheduler::park(uint32_t slot, const std::optional<Delay>& timeout) {
  const uint32_t ticket = nextTicket_++;
  if (nextTicket_ == 0) nextTicket_ = 1;
  sequences_[slot].parkedTicket = ticket;
  if (timeout) {
    pushTimer(timersOf(timeout->clock), now(timeout->clock) + std::max(0.0, timeout->seconds), slot,
              ticket, ItemKind::Timeout, nextOrder_);
  }
  return ticket;
}

void Scheduler::signal(uint32_t slot, uint32_t ticket) {
  if (slot >= sequences_.size() || !sequences_[slot].live) return;
  SequenceSlot& s = sequences_[slot];
  if (s.parkedTicket != ticket) return;
  s.parkedTicket = 0;
  waitFrame(slot);
}

// --- calls

double Scheduler::now(TimeKind clock) const {
  return clock == TimeKind::Game ? world_.clock().time() : world_.clock().realTime();
}

void Scheduler::schedule(Component& owner, const OpInfo& op, Delay delay, double interval) {
  const uint32_t slot = takeSlot(calls_, freeCalls_);
  CallSlot& c = calls_[slot];
  c.owner = owner.handle();
  c.op = &op;
  c.interval = interval;
  c.clock = delay.clock;
  c.live = true;
  ++liveCalls_;
  auto& mine = callsByOwner_[ownerKey(c.owner)];
  pruneWhenFull(mine, [this, &owner](uint32_t s) {
    return !calls_[s].live || calls_[s].owner != owner.handle();
  });
  mine.push_back(slot);
  pushTimer(timersOf(c.clock), now(c.clock) + std::max(0.0, delay.seconds), slot, c.generation,
            ItemKind::Call, nextOrder_);
}

void Scheduler::cancel(const Component& owner, std::string_view operation) {
  auto it = callsByOwner_.find(ownerKey(owner.handle()));
  if (it == callsByOwner_.end()) return;
  for (uint32_t slot : it->second) {
    CallSlot& c = calls_[slot];
    if (!c.live || c.owner != owner.handle()) continue;
    if (!operation.empty() && c.op->name != operation) continue;
    releaseCall(slot);
  }
  std::erase_if(it->second, [this](uint32_t s) { return !calls_[s].live; });
  if (it->second.empty()) callsByOwner_.erase(it);
}

bool Scheduler::isScheduled(const Component& owner, std::string_view operation) const {
  auto it = callsByOwner_.find(ownerKey(owner.handle()));
  if (it == callsByOwner_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [&](uint32_t s) {
    const CallSlot& c = calls_[s];
    return c.live && c.owner == owner.handle() && (operation.empty() || c.op->name == operation);
  });
}

void Scheduler::releaseCall(uint32_t slot) {
  CallSlot& c = calls_[slot];
  c.live = false;
  if (++c.generation == 0) c.generation = 1;
  freeCalls_.push_back(slot);
  --liveCalls_;
}

void Scheduler::runCall(const Timer& timer) {
  CallSlot& c = calls_[timer.slot];
  Entity* owner = world_.handles().find(c.owner);
  if (owner == nullptr) {
    releaseCall(timer.slot);
    return;
  }
  const OpInfo& op = *c.op;
  if (c.interval >= 0.0) {
    // An interval within the timers' tolerance runs once per pass, as 0 does; a longer one
    // once for each due time, but none older than one frame's most game time: however long
    // a frame of real time, it runs a repeating call a bounded number of times.
    const double oldest = now(c.clock) - world_.clock().maxGameStep();
    const double next = std::max(timer.due + c.interval, oldest);
    // Also once a pass where the clock is too far on for the interval to move the due time.
    const bool everyPass = c.interval < kTimeTolerance || next <= timer.due;
    pushTimer(timersOf(c.clock), next, timer.slot, c.generation, ItemKind::Call,
              everyPass ? nextOrder_ : timer.stamp);
  } else {
    releaseCall(timer.slot);
  }
  try {
    op.call(world_, static_cast<Component*>(owner), {});
  } catch (const std::exception& e) {
    world_.log().engineError("delayed call of " + op.name + " failed: " + e.what());
  }
}

// --- actions of world services

void Scheduler::callLater(Delay delay, std::function<void()> action) {
  const uint32_t slot = takeSlot(actions_, freeActions_);
  ActionSlot& a = actions_[slot];
  a.action = std::move(action);
  a.live = true;
  ++liveActions_;
  pushTimer(timersOf(delay.clock), now(delay.clock) + std::max(0.0, delay.seconds), slot,
            a.generation, ItemKind::Action, nextOrder_);
}

void Scheduler::callNextFrame(std::function<void()> action) {
  frameActions_.push_back({world_.clock().frameCount(), std::move(action)});
}

void Scheduler::perform(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    world_.log().engineError(std::string("a queued action failed: ") + e.what());
  }
}

void Scheduler::runAction(const Timer& timer) {
  ActionSlot& a = actions_[timer.slot];
  const std::function<void()> action = std::move(a.action);
  a.action = nullptr;
  a.live = false;
  if (++a.generation == 0) a.generation = 1;
  freeActions_.push_back(timer.slot);
  --liveActions_;
  perform(action);
}

// Actions queued in an earlier frame run first, in the order queued; those they queue wait.
void Scheduler::runFrameActions() {
  if (frameActions_.empty()) return;
  const uint64_t frame = world_.clock().frameCount();
  std::vector<FrameAction> due;
  std::vector<FrameAction> later;
  for (FrameAction& a : frameActions_) (a.frame < frame ? due : later).push_back(std::move(a));
  frameActions_ = std::move(later);
  for (const FrameAction& a : due) perform(a.action);
}

// --- the due pass

bool Scheduler::isCurrent(const Timer& t) const {
  if (t.kind == ItemKind::Timeout) {
    return t.slot < sequences_.size() && sequences_[t.slot].live &&
           sequences_[t.slot].parkedTicket == t.generation;
  }
  if (t.kind == ItemKind::Sequence) {
    return t.slot < sequences_.size() && sequences_[t.slot].live &&
           sequences_[t.slot].generation == t.generation;
  }
  if (t.kind == ItemKind::Action) {
    return t.slot < actions_.size() && actions_[t.slot].live &&
           actions_[t.slot].generation == t.generation;
  }
  return t.slot < calls_.size() && calls_[t.slot].live && calls_[t.slot].generation == t.generation;
}

void Scheduler::collectDue(TimerHeap& heap, double now, uint64_t passStamp,
                           std::vector<DueItem>& out) {
  std::vector<Timer> notYet;
  while (!heap.empty() && heap.top().due <= now + kTimeTolerance) {
    Timer t = heap.top();
    heap.pop();
    if (!isCurrent(t)) continue;
    if (t.stamp >= passStamp) {
      notYet.push_back(t);
      continue;
    }
    out.push_back({now - t.due, t.order, t});
  }
  for (const Timer& t : notYet) heap.push(t);
}

void Scheduler::collectWaiters(uint64_t passStamp, std::vector<DueItem>& out) {
  std::vector<Timer> waiting;
  for (const Timer& t : frameWaiters_) {
    if (!isCurrent(t)) continue;
    SequenceSlot& s = sequences_[t.slot];
    const bool ready = t.stamp < passStamp && (!s.condition || s.condition());
    if (ready) {
      s.condition = nullptr;
      out.push_back({0.0, t.order, t});
    } else {
      waiting.push_back(t);
    }
  }
  frameWaiters_ = std::move(waiting);
}

void Scheduler::runDue() {
  runFrameActions();
  const uint64_t passStamp = nextOrder_++;
  std::vector<DueItem> due;
  collectWaiters(passStamp, due);
  for (;;) {
    collectDue(gameTimers_, world_.clock().time(), passStamp, due);
    collectDue(realTimers_, world_.clock().realTime(), passStamp, due);
    if (due.empty()) return;
    std::sort(due.begin(), due.end(), [](const DueItem& a, const DueItem& b) {
      return a.overdue != b.overdue ? a.overdue > b.overdue : a.order < b.order;
    });
    for (const DueItem& item : due) {
      if (!isCurrent(item.timer)) continue;
      if (item.timer.kind == ItemKind::Call) {
        runCall(item.timer);
      } else if (item.timer.kind == ItemKind::Action) {
        runAction(item.timer);
      } else {
        sequences_[item.timer.slot].parkedTicket = 0;
        if (!sequences_[item.timer.slot].stopRequested) resume(item.timer.slot);
      }
    }
    due.clear();
  }
}

}  // namespace engine
