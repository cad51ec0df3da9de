/*
 * Starts, parks, wakes and stops timed sequences, and books delayed calls, repeating calls and
 * queued actions. Sequences, calls and delayed actions live in slots of reused tables, and a timer
 * entry names its slot and the order it was pushed with. A stop or cancel doesn't search the timer
 * wheels: it changes the order stored in the slot, and the due pass drops the entry that no longer
 * matches. Coroutines, calls and actions may come back into the scheduler while they run, so a
 * slot is brought up to date before control passes to them.
 */
#include "engine/time/scheduler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/world.h"

namespace engine {

namespace {
// Index in the high half, generation in the low: index 3, generation 2 gives 0x0000000300000002,
// so a later owner at the same index has another key.
uint64_t ownerKey(Handle h) {
  return (uint64_t(h.index) << 32) | h.generation;
}

// Drops finished entries when the list reaches a power of two: adding stays O(1) amortised
// however many items one owner holds.
template <class T, class Finished>
void pruneWhenFull(std::vector<T>& items, Finished finished) {
  const size_t n = items.size();
  // Tested before an item is added, at sizes 8, 16, 32 and so on. If 16 entries shrink to 5, the
  // next prune comes at 8.
  if (n >= 8 && (n & (n - 1)) == 0) std::erase_if(items, finished);
}
}  // namespace

namespace detail {
void waitGame(Sequence::Coroutine h, double seconds) {
  h.promise().scheduler->waitGame(h.promise().slot, seconds);
}
void waitReal(Sequence::Coroutine h, double seconds) {
  h.promise().scheduler->waitReal(h.promise().slot, seconds);
}
void waitUntil(Sequence::Coroutine h, std::function<bool()> condition) {
  h.promise().scheduler->waitUntil(h.promise().slot, std::move(condition));
}
}  // namespace detail

Scheduler::Scheduler(World& world) : world_(world) {}

// A free slot of the table, reused when one was released, else a new one at the end.
template <class Slot>
uint32_t Scheduler::takeSlot(std::vector<Slot>& slots, std::vector<uint32_t>& free) {
  // A reused slot still holds its former contents, so the caller must set the fields it relies on.
  if (!free.empty()) {
    const uint32_t slot = free.back();
    free.pop_back();
    return slot;
  }
  // A slot number has to fit the 24 low bits of an entry key; a larger one would run into the kind
  // bits.
  if (slots.size() == kMaxSlots) throw std::length_error("too many timed items waiting at once");
  slots.emplace_back();
  return static_cast<uint32_t>(slots.size() - 1);
}

Scheduler::~Scheduler() {
  // Coroutine handles don't own their frames, so the table's own destruction would leave suspended
  // sequences allocated.
  for (SequenceSlot& s : sequences_) {
    if (s.coroutine) s.coroutine.destroy();
  }
}

// --- sequences

uint32_t Scheduler::allocateSequence() {
  const uint32_t slot = takeSlot(sequences_, freeSequences_);
  if (sequenceStates_.size() < sequences_.size()) sequenceStates_.resize(sequences_.size());
  sequenceStates_[slot].live = true;
  ++liveSequences_;
  return slot;
}

void Scheduler::freeSequence(uint32_t slot) {
  // The handle is taken out first and destroyed last: destroying the frame runs the destructors of
  // the sequence's locals, which may start or stop sequences and must find this slot already
  // released.
  Sequence::Coroutine coroutine = std::exchange(sequences_[slot].coroutine, {});
  sequences_[slot].waitOrder = 0;
  SequenceState& s = sequenceStates_[slot];
  s.live = false;
  s.stopRequested = false;
  s.parkedTicket = 0;
  // The new generation makes old handles to this slot read as finished. It skips 0 when it wraps.
  if (++s.generation == 0) s.generation = 1;
  freeSequences_.push_back(slot);
  --liveSequences_;
  if (coroutine) coroutine.destroy();
}

SequenceHandle Scheduler::start(Component& owner, Sequence sequence) {
  Sequence::Coroutine coroutine = sequence.release();
  if (!coroutine) return {};
  const uint32_t slot = allocateSequence();
  sequences_[slot].coroutine = coroutine;
  // The awaitables reach the scheduler through these promise fields, so they must be set before
  // the first resume.
  coroutine.promise().scheduler = this;
  coroutine.promise().frames = &queue_;
  coroutine.promise().slot = slot;
  const SequenceHandle handle{Handle{slot, sequenceStates_[slot].generation}};
  pruneWhenFull(owner.sequences_, [this](const SequenceHandle& h) { return !isRunning(h); });
  // Recorded before the first step runs, so that a stopAllOf() from within that step finds it. The
  // sequence may already have ended when the handle is returned.
  owner.sequences_.push_back(handle);
  resume(slot);
  return handle;
}

// A sequence that failed ended too: its coroutine is done.
void Scheduler::settle(uint32_t slot) {
  // Reached from resume() once the coroutine is done or was asked to stop. The error lives in the
  // promise, so it has to be reported before the frame is freed.
  const Sequence::Coroutine coroutine = sequences_[slot].coroutine;
  if (coroutine.promise().error) {
    try {
      std::rethrow_exception(coroutine.promise().error);
    } catch (const std::exception& e) {
      world_.log().engineError(std::string("a timed sequence failed: ") + e.what());
    }
  }
  freeSequence(slot);
}

bool Scheduler::isRunning(SequenceHandle handle) const {
  const Handle h = handle.id;
  if (h.isNull() || h.index >= sequenceStates_.size()) return false;
  const SequenceState& s = sequenceStates_[h.index];
  return s.live && s.generation == h.generation && !s.stopRequested;
}

void Scheduler::stop(SequenceHandle handle) {
  if (!isRunning(handle)) return;
  Sequence::promise_type& promise = sequences_[handle.id.index].coroutine.promise();
  // A coroutine can't be destroyed while it executes, as when a sequence stops itself. The
  // promise's flag makes resume() free it at its next suspension; the state's flag makes
  // isRunning() false right away.
  if (promise.resuming) {
    promise.stopRequested = true;  // it ends at its next wait
    sequenceStates_[handle.id.index].stopRequested = true;
  } else {
    freeSequence(handle.id.index);
  }
}

void Scheduler::stopAllOf(Component& owner) {
  // Moved out first, since stopping destroys frames and their destructors may change the owner's
  // list during the loop.
  const std::vector<SequenceHandle> handles = std::move(owner.sequences_);
  owner.sequences_.clear();
  for (const SequenceHandle& h : handles) stop(h);
}

// Returns the order the entry was given.
uint64_t Scheduler::pushTimer(TimeKind clock, double due, uint32_t slot, ItemKind kind) {
  // Frame waits draw from the same counter, so orders compare across all kinds of waiting. Order
  // 5, kind Call (1) and slot 3 pack to (5 << 26) + (1 << 24) + 3 = 352321539.
  const uint64_t order = queue_.nextOrder++;
  timersOf(clock).push(Timer{due, keyOf(order, kind, slot)});
  return order;
}

void Scheduler::waitGame(uint32_t slot, double seconds) {
  // Storing the new order makes this the one entry that can wake the sequence. Even a wait of 0
  // seconds made during a pass lasts until a later one, because its order is above the pass's
  // stamp.
  sequences_[slot].waitOrder =
      pushTimer(TimeKind::Game, world_.clock().time() + seconds, slot, ItemKind::Sequence);
}

void Scheduler::waitReal(uint32_t slot, double seconds) {
  sequences_[slot].waitOrder =
      pushTimer(TimeKind::Real, world_.clock().realTime() + seconds, slot, ItemKind::Sequence);
}

// Waits in the frame queue; whatever entry it waited on before lapses.
void Scheduler::waitNextPass(uint32_t slot) {
  sequences_[slot].waitOrder = 0;
  sequences_[slot].coroutine.promise().waitFrame();
}

void Scheduler::waitUntil(uint32_t slot, std::function<bool()> condition) {
  // The condition isn't tested here, even if it already holds; the first check comes in a later
  // due pass.
  const uint64_t order = queue_.nextOrder++;
  sequences_[slot].waitOrder = order;
  conditionWaiters_.push_back({keyOf(order, ItemKind::Sequence, slot), std::move(condition)});
}

uint32_t Scheduler::park(uint32_t slot, const std::optional<Delay>& timeout) {
  // Tickets skip 0, which marks a sequence that isn't parked.
  const uint32_t ticket = nextTicket_++;
  if (nextTicket_ == 0) nextTicket_ = 1;
  sequenceStates_[slot].parkedTicket = ticket;
  SequenceSlot& s = sequences_[slot];
  // With no timeout this stays 0, a number no timer entry carries, so only signal() can wake the
  // sequence.
  s.waitOrder = 0;
  if (timeout) {
    s.waitOrder = pushTimer(timeout->clock, now(timeout->clock) + std::max(0.0, timeout->seconds),
                            slot, ItemKind::Sequence);
  }
  return ticket;
}

void Scheduler::signal(uint32_t slot, uint32_t ticket) {
  if (slot >= sequenceStates_.size() || !sequenceStates_[slot].live) return;
  SequenceState& s = sequenceStates_[slot];
  // Late signals are ignored: if the sequence was parked with ticket 7 and now waits with 8, a
  // signal for 7 does nothing. A timeout clears the ticket too, so whichever comes first wins.
  if (s.parkedTicket != ticket) return;
  s.parkedTicket = 0;
  waitNextPass(slot);  // its timeout lapses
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
  // Slots are reused, so a listed slot may by now be released or belong to another owner; both
  // kinds are dropped.
  pruneWhenFull(mine, [this, &owner](uint32_t s) {
    return !calls_[s].live || calls_[s].owner != owner.handle();
  });
  mine.push_back(slot);
  c.due = now(c.clock) + std::max(0.0, delay.seconds);
  c.timerOrder = pushTimer(c.clock, c.due, slot, ItemKind::Call);
  c.stamp = c.timerOrder;
}

void Scheduler::cancel(const Component& owner, std::string_view operation) {
  auto it = callsByOwner_.find(ownerKey(owner.handle()));
  if (it == callsByOwner_.end()) return;
  for (uint32_t slot : it->second) {
    CallSlot& c = calls_[slot];
    // The list can name a slot twice when the same owner was given it again. The live check keeps
    // it from being released, and put on the free list, a second time.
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
  // Owner and operation stay in the slot, so readers must check live first. Order 0 makes the
  // pending timer entry lapse.
  c.live = false;
  c.timerOrder = 0;
  freeCalls_.push_back(slot);
  --liveCalls_;
}

void Scheduler::runCall(uint32_t slot) {
  CallSlot& c = calls_[slot];
  Entity* owner = world_.handles().find(c.owner);
  if (owner == nullptr) {
    releaseCall(slot);
    return;
  }
  // Refers to the OpInfo itself, not to the slot, so it stays usable after the slot is released or
  // the table grows.
  const OpInfo& op = *c.op;
  if (c.interval >= 0.0) {
    // An interval within the timers' tolerance runs once per pass, as 0 does; a longer one
    // once for each due time, but none older than one frame's most game time: however long
    // a frame of real time, it runs a repeating call a bounded number of times.
    const double oldest = now(c.clock) - world_.clock().maxGameStep();
    // With due 10, interval 0.5 and a clock at 10.1, next is 10.5. If the clock stands at 20 and
    // the largest step is 0.1, next is 19.9 and the missed runs before that are skipped.
    const double next = std::max(c.due + c.interval, oldest);
    // Also once a pass where the clock is too far on for the interval to move the due time.
    const bool everyPass = c.interval < kTimeTolerance || next <= c.due;
    c.due = next;
    c.timerOrder = pushTimer(c.clock, next, slot, ItemKind::Call);
    // A fresh stamp is above the running pass's, so the call waits for the next pass. Keeping the
    // old one lets it run again in this pass while it catches up.
    if (everyPass) c.stamp = c.timerOrder;
  } else {
    releaseCall(slot);
  }
  try {
    // The next run is already booked, so the operation can cancel it, and a failure leaves it in
    // place. The slot reference must not be used after this, as the operation may schedule calls
    // and grow the table.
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
  a.timerOrder = pushTimer(delay.clock, now(delay.clock) + std::max(0.0, delay.seconds), slot,
                           ItemKind::Action);
}

void Scheduler::callNextFrame(std::function<void()> action) {
  // An action queued in frame 12 runs in the pass of frame 13. Appending keeps the list sorted by
  // frame, which the pass relies on to split it.
  frameActions_.push_back({world_.clock().frameCount(), std::move(action)});
}

void Scheduler::perform(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    world_.log().engineError(std::string("a queued action failed: ") + e.what());
  }
}

void Scheduler::runAction(uint32_t slot) {
  ActionSlot& a = actions_[slot];
  // Moved to a local and the slot released before it runs: the action may call callLater(), which
  // can reuse this slot or reallocate the table.
  const std::function<void()> action = std::move(a.action);
  a.action = nullptr;
  a.live = false;
  a.timerOrder = 0;
  freeActions_.push_back(slot);
  --liveActions_;
  perform(action);
}

}  // namespace engine
