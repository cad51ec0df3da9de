#pragma once

#include <memory>
#include <optional>

#include "engine/core/event.h"
#include "engine/time/delay.h"
#include "engine/time/scheduler.h"
#include "engine/time/sequence.h"

namespace engine {

namespace detail {
struct RaiseWait {
  Scheduler* scheduler = nullptr;
  uint32_t slot = 0;
  uint32_t ticket = 0;
  bool raised = false;
};
}  // namespace detail

// Awaits the next raise of an event; true when it came, false when the timeout ran out.
// The sequence resumes in the due pass after the raise, never inside it.
template <class... Args>
class NextRaise {
 public:
  NextRaise(Event<Args...>& event, std::optional<Delay> timeout)
      : event_(event), timeout_(timeout) {}

  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Coroutine h) {
    wait_ = std::make_shared<detail::RaiseWait>();
    wait_->scheduler = h.promise().scheduler;
    wait_->slot = h.promise().slot;
    wait_->ticket = wait_->scheduler->park(wait_->slot, timeout_);
    std::weak_ptr<detail::RaiseWait> weak = wait_;
    event_.addOnce(weak, [weak](Args...) {
      if (auto wait = weak.lock()) {
        wait->raised = true;
        wait->scheduler->signal(wait->slot, wait->ticket);
      }
    });
  }
  bool await_resume() const noexcept { return wait_->raised; }

 private:
  Event<Args...>& event_;
  std::optional<Delay> timeout_;
  std::shared_ptr<detail::RaiseWait> wait_;  // dies with the sequence: the listener then lapses
};

//   if (!co_await nextRaise(ad.closed, realSeconds(30))) log("never closed");
template <class... Args>
NextRaise<Args...> nextRaise(Event<Args...>& event, Delay timeout) {
  return {event, timeout};
}
template <class... Args>
NextRaise<Args...> nextRaise(Event<Args...>& event) {
  return {event, std::nullopt};
}

}  // namespace engine
