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
  if (renumberAsked_ || queue_.nextOrder >= kRenumberAt) renumberNow();
  runPass(pass_);
}

void Scheduler::runPass(Pass& pass) {
  ++passesRunning_;
  // Waiters of a pass that an exception ended wait for the next one, first.
  struct Leave {
    Scheduler& scheduler;
    Pass& pass;
    ~Leave() {
      --scheduler.passesRunning_;
      scheduler.queue_.waiters.spliceFront(pass.waiters);
    }
  } leave{*this, pass};
  pass.conditions.clear();  // left over only by a pass that an exception ended
  runFrameActions(pass);
  pass.stamp = queue_.nextOrder++;
  pass.waiters.spliceFront(queue_.waiters);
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
  for (size_t i = 0; i < checked; ++i) {
    ConditionWaiter& w = conditionWaiters_[i];
    if (isCurrent(w.key) && w.condition()) pass.conditions.push_back(w.key);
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
    runWaiters(pass.waiters);
    for (const uint64_t key : pass.conditions) run(key);
    for (const Due& d : pass.game) run(d.key);
    for (const Due& d : pass.real) run(d.key);
  }
  pass.conditions.clear();
  pass.game.clear();
  pass.real.clear();
  return true;
}

// The busiest loop of the pass: sequences that waited for it. None of them is parked, and
// none had a stop asked for: a stopped sequence leaves the list.
void Scheduler::runWaiters(detail::WaitList& waiters) {
  while (detail::WaitLink* first = waiters.front()) resumeWaiter(*first);
}

void Scheduler::resumeWaiter(detail::WaitLink& link) {
  link.unlink();
  resume(promiseOf(link));
}

// Merges the four ordered lists: longest overdue first (waiters are due just now), then in
// the order scheduled. The waiters are read from their list each time, as a sequence that
// runs may stop one of them.
void Scheduler::runMerged(Pass& pass) {
  const std::span<const uint64_t> conditions = pass.conditions;
  const std::vector<Due>* due[2] = {&pass.game, &pass.real};
  size_t at[3] = {};  // into the conditions, then the game and real due lists
  const auto headOf = [&](int stream, Due& head) {
    if (stream == 0) {
      detail::WaitLink* first = pass.waiters.front();
      if (first != nullptr) head = {0.0, keyOfWaiter(*first)};
      return first != nullptr;
    }
    if (stream == 1) {
      if (at[0] == conditions.size()) return false;
      head = {0.0, conditions[at[0]]};
      return true;
    }
    const std::vector<Due>& list = *due[stream - 2];
    if (at[stream - 1] == list.size()) return false;
    head = list[at[stream - 1]];
    return true;
  };
  for (;;) {
    int best = -1;
    Due first{};
    for (int stream = 0; stream < 4; ++stream) {
      Due head{};
      if (headOf(stream, head) && (best < 0 || runsBefore(head, first))) {
        best = stream;
        first = head;
      }
    }
    if (best < 0) return;
    if (best == 0) {
      resumeWaiter(*pass.waiters.front());
    } else {
      ++at[best - 1];
      run(first.key);
    }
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
  std::erase_if(conditionWaiters_, [&](const ConditionWaiter& w) { return lapsed(w.key); });
  queue_.waiters.forEach([&](detail::WaitLink& w) { orders.push_back(promiseOf(w).frameOrder); });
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
  queue_.waiters.forEach([&](detail::WaitLink& w) {
    Sequence::promise_type& p = promiseOf(w);
    p.frameOrder = renumbered(p.frameOrder);
  });
  for (ConditionWaiter& w : conditionWaiters_) w.key = rekey(w.key);
  for (SequenceSlot& s : sequences_) s.waitOrder = renumbered(s.waitOrder);
  for (CallSlot& c : calls_) {
    if (!c.live) continue;
    c.timerOrder = renumbered(c.timerOrder);
    c.stamp = renumbered(c.stamp);
  }
  for (ActionSlot& a : actions_) a.timerOrder = renumbered(a.timerOrder);
  queue_.nextOrder = orders.size() + 1;
}

}  // namespace engine
