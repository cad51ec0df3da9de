// The due pass of the scheduler: what was due before it began, in the order it became due.
#include <algorithm>
#include <iterator>
#include <span>

#include "engine/core/world.h"
#include "engine/time/scheduler.h"

namespace engine {

void Scheduler::runDue() {
  if (passesRunning_ > 0) {  // a frame stepped from inside the pass
    Pass own;
    runPass(own);
    return;
  }
  if (renumberAsked_ || nextOrder_ >= kRenumberAt) renumberNow();
  runPass(pass_);
}

void Scheduler::runPass(Pass& pass) {
  ++passesRunning_;
  struct Leave {
    int& running;
    ~Leave() { --running; }
  } leave{passesRunning_};
  pass.waiters.clear();  // left over only by a pass that an exception ended
  pass.conditions.clear();
  runFrameActions(pass);
  pass.stamp = nextOrder_++;
  pass.waiters.swap(frameWaiters_);
  checkConditions(pass);
  while (runRound(pass)) {
  }
}

// Actions queued in an earlier frame run first, in the order queued; those they queue wait.
void Scheduler::runFrameActions(Pass& pass) {
  // Queued frame after frame, so those of earlier frames lead the list.
  const uint64_t frame = world_.clock().frameCount();
  const auto later = std::find_if(frameActions_.begin(), frameActions_.end(),
                                  [frame](const FrameAction& a) { return a.frame >= frame; });
  if (later == frameActions_.begin()) return;
  pass.frameActions.assign(std::make_move_iterator(frameActions_.begin()),
                           std::make_move_iterator(later));
  frameActions_.erase(frameActions_.begin(), later);
  for (const FrameAction& a : pass.frameActions) perform(a.action);
  pass.frameActions.clear();
}

// Every condition is checked before anything of the pass runs. They are checked where they
// wait, so that one that throws leaves every waiter as it was.
void Scheduler::checkConditions(Pass& pass) {
  const size_t checked = conditionWaiters_.size();  // those a condition adds wait on
  try {
    for (size_t i = 0; i < checked; ++i) {
      ConditionWaiter& w = conditionWaiters_[i];
      if (isCurrent(w.key) && w.condition()) pass.conditions.push_back(w.key);
    }
  } catch (...) {
    frameWaiters_.prepend(pass.waiters);
    pass.waiters.clear();
    pass.conditions.clear();
    throw;
  }
  size_t kept = 0;
  size_t ready = 0;
  for (size_t i = 0; i < checked; ++i) {
    const uint64_t key = conditionWaiters_[i].key;
    if (ready < pass.conditions.size() && pass.conditions[ready] == key) {
      ++ready;
    } else if (isCurrent(key)) {
      if (kept != i) conditionWaiters_[kept] = std::move(conditionWaiters_[i]);
      ++kept;
    }
  }
  conditionWaiters_.erase(conditionWaiters_.begin() + static_cast<ptrdiff_t>(kept),
                          conditionWaiters_.begin() + static_cast<ptrdiff_t>(checked));
}

bool Scheduler::isCurrent(uint64_t key) const {
  const uint32_t slot = slotOf(key);
  const uint64_t order = orderOf(key);
  switch (kindOf(key)) {
    case ItemKind::Sequence:
      return sequences_[slot].waitOrder == order;
    case ItemKind::Call:
      return calls_[slot].timerOrder == order;
    case ItemKind::Action:
      return actions_[slot].timerOrder == order;
  }
  return false;
}

// A repeating call keeps the stamp of its first due time while it catches up.
bool Scheduler::isEligible(uint64_t key, uint64_t passStamp) const {
  if (kindOf(key) == ItemKind::Call) return calls_[slotOf(key)].stamp < passStamp;
  return orderOf(key) < passStamp;
}

// Takes what is due and eligible, in the order of the pass; drops lapsed entries on the way.
void Scheduler::collectDue(const Pass& pass, TimerWheel& timers, double now,
                           std::vector<Due>& out) {
  timers.takeDue(now + kTimeTolerance, [&](const Timer& t) {
    if (!isCurrent(t.key)) return true;  // lapsed: stopped, cancelled or woken otherwise
    if (!isEligible(t.key, pass.stamp)) return false;
    out.push_back({now - t.due, t.key});
    return true;
  });
  // Entries waiting together were mostly added in order already.
  if (!std::is_sorted(out.begin(), out.end(), runsBefore)) {
    std::sort(out.begin(), out.end(), runsBefore);
  }
}

// One round runs what is due now; a repeating call that is due again runs in the next.
bool Scheduler::runRound(Pass& pass) {
  collectDue(pass, gameTimers_, world_.clock().time(), pass.game);
  collectDue(pass, realTimers_, world_.clock().realTime(), pass.real);
  const int streams = int(!pass.waiters.empty()) + int(!pass.conditions.empty()) +
                      int(!pass.game.empty()) + int(!pass.real.empty());
  if (streams == 0) return false;
  if (streams > 1) {
    runMerged(pass);
  } else {
    // Each list is in order already.
    runWaiters(pass.waiters.begin(), pass.waiters.end());
    runWaiters(pass.conditions.data(), pass.conditions.data() + pass.conditions.size());
    for (const Due& d : pass.game) run(d.key);
    for (const Due& d : pass.real) run(d.key);
  }
  pass.waiters.clear();
  pass.conditions.clear();
  pass.game.clear();
  pass.real.clear();
  return true;
}

// The busiest loop of the pass: sequences that waited for it. None of them is parked, and
// none had a stop asked for: a sequence stopped while it ran ended as it waited again.
void Scheduler::runWaiters(const uint64_t* begin, const uint64_t* end) {
  for (const uint64_t* key = begin; key != end; ++key) {
    const uint32_t slot = slotOf(*key);
    SequenceSlot& s = sequences_[slot];
    if (s.waitOrder != orderOf(*key)) continue;
    s.waitOrder = 0;
    resume(slot);
  }
}

// Merges the four ordered lists: longest overdue first (waiters are due just now), then in
// the order scheduled.
void Scheduler::runMerged(const Pass& pass) {
  const std::span<const uint64_t> keys[2] = {{pass.waiters.begin(), pass.waiters.end()},
                                             pass.conditions};
  const std::vector<Due>* due[2] = {&pass.game, &pass.real};
  size_t at[4] = {};
  for (;;) {
    int best = -1;
    Due first{};
    for (int s = 0; s < 4; ++s) {
      Due head{};
      if (s < 2) {
        if (at[s] == keys[s].size()) continue;
        head = {0.0, keys[s][at[s]]};
      } else {
        if (at[s] == due[s - 2]->size()) continue;
        head = (*due[s - 2])[at[s]];
      }
      if (best < 0 || runsBefore(head, first)) {
        best = s;
        first = head;
      }
    }
    if (best < 0) return;
    ++at[best];
    run(first.key);
  }
}

void Scheduler::run(uint64_t key) {
  const uint32_t slot = slotOf(key);
  const uint64_t order = orderOf(key);
  switch (kindOf(key)) {
    case ItemKind::Sequence: {
      SequenceSlot& s = sequences_[slot];
      if (s.waitOrder != order) return;
      s.waitOrder = 0;
      sequenceStates_[slot].parkedTicket = 0;  // a timeout ended its wait
      resume(slot);
      return;
    }
    case ItemKind::Call:
      if (calls_[slot].timerOrder == order) runCall(slot);
      return;
    case ItemKind::Action:
      if (actions_[slot].timerOrder == order) runAction(slot);
      return;
  }
}

// --- renumbering

void Scheduler::renumber() {
  if (passesRunning_ > 0) {
    renumberAsked_ = true;
    return;
  }
  renumberNow();
}

// Between passes every order in use is an entry's, a slot's copy of it, or a call's stamp; the
// new orders keep their ranks, so every comparison comes out as before.
void Scheduler::renumberNow() {
  renumberAsked_ = false;
  const auto lapsed = [this](uint64_t key) { return !isCurrent(key); };
  std::vector<uint64_t> orders;
  for (TimerWheel* timers : {&gameTimers_, &realTimers_}) {
    timers->rewrite([&](const Timer& t) {
      if (lapsed(t.key)) return false;
      orders.push_back(orderOf(t.key));
      return true;
    });
  }
  frameWaiters_.keepIf([&](uint64_t key) { return !lapsed(key); });
  std::erase_if(conditionWaiters_, [&](const ConditionWaiter& w) { return lapsed(w.key); });
  for (uint64_t key : frameWaiters_) orders.push_back(orderOf(key));
  for (const ConditionWaiter& w : conditionWaiters_) orders.push_back(orderOf(w.key));
  for (const CallSlot& c : calls_) {
    if (c.live) orders.push_back(c.stamp);
  }
  std::sort(orders.begin(), orders.end());
  orders.erase(std::unique(orders.begin(), orders.end()), orders.end());
  const auto renumbered = [&orders](uint64_t order) -> uint64_t {
    if (order == 0) return 0;
    return uint64_t(std::lower_bound(orders.begin(), orders.end(), order) - orders.begin()) + 1;
  };
  const auto rekey = [&](uint64_t key) {
    return keyOf(renumbered(orderOf(key)), kindOf(key), slotOf(key));
  };
  for (TimerWheel* timers : {&gameTimers_, &realTimers_}) {
    timers->rewrite([&](Timer& t) {
      t.key = rekey(t.key);
      return true;
    });
  }
  for (uint64_t& key : frameWaiters_) key = rekey(key);
  for (ConditionWaiter& w : conditionWaiters_) w.key = rekey(w.key);
  for (SequenceSlot& s : sequences_) s.waitOrder = renumbered(s.waitOrder);
  for (CallSlot& c : calls_) {
    if (!c.live) continue;
    c.timerOrder = renumbered(c.timerOrder);
    c.stamp = renumbered(c.stamp);
  }
  for (ActionSlot& a : actions_) a.timerOrder = renumbered(a.timerOrder);
  nextOrder_ = orders.size() + 1;
}

}  // namespace engine
