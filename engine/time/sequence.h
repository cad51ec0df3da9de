#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/handle.h"
#include "engine/time/delay.h"
#include "engine/time/wait_list.h"

namespace engine {

class Scheduler;

namespace detail {
// All that a frame wait touches, so that it stays a few stores and no call: the sequences
// waiting for the next due pass and the scheduler's count of orders, which every entry it
// makes draws from.
struct FrameQueue {
  WaitList waiters;
  uint64_t nextOrder = 1;
};
}  // namespace detail

// A timed sequence: a coroutine that waits on a named clock between its steps.
//
//   Sequence Typer(std::string text) {
//     for (char c : text) { ...; co_await waitGameSeconds(0.05f); }
//   }
//
// Parameters are copied into the sequence, so take them by value.
class Sequence {
 public:
  // Linked into the frame queue while it waits for the next pass.
  struct promise_type : detail::WaitLink {
    Scheduler* scheduler = nullptr;
    detail::FrameQueue* frames = nullptr;
    uint64_t frameOrder = 0;  // the order of its wait for the next pass
    uint32_t slot = 0;
    bool resuming = false;       // between a resume and its next wait
    bool stopRequested = false;  // asked for while resuming: it ends at its next wait
    std::exception_ptr error;

    void waitFrame() {
      frameOrder = frames->nextOrder++;
      frames->waiters.pushBack(*this);
    }

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Coroutine = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : coroutine_(std::exchange(other.coroutine_, {})) {}
  Sequence& operator=(Sequence&&) = delete;
  ~Sequence() {
    if (coroutine_) coroutine_.destroy();
  }
  Coroutine release() { return std::exchange(coroutine_, {}); }

 private:
  explicit Sequence(Coroutine c) : coroutine_(c) {}
  Coroutine coroutine_;
};

// Names a running sequence so that it can be stopped; reads as finished once it ended.
struct SequenceHandle {
  Handle id;
  [[nodiscard]] bool isNull() const { return id.isNull(); }
};

namespace detail {
void waitGame(Sequence::Coroutine h, double seconds);
void waitReal(Sequence::Coroutine h, double seconds);
void waitUntil(Sequence::Coroutine h, std::function<bool()> condition);
}  // namespace detail

struct WaitGameSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Coroutine h) const { detail::waitGame(h, seconds); }
  void await_resume() const noexcept {}
};
struct WaitRealSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Coroutine h) const { detail::waitReal(h, seconds); }
  void await_resume() const noexcept {}
};
struct WaitDelay {
  Delay delay;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Coroutine h) const {
    if (delay.clock == TimeKind::Real) {
      detail::waitReal(h, delay.seconds);
    } else {
      detail::waitGame(h, delay.seconds);
    }
  }
  void await_resume() const noexcept {}
};
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Coroutine h) const { h.promise().waitFrame(); }
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return false; }
  void await_suspend(Sequence::Coroutine h) { detail::waitUntil(h, std::move(condition)); }
  void await_resume() const noexcept {}
};

// Seconds of scaled game time: stopped while the time scale is 0.
inline WaitGameSeconds waitGameSeconds(double seconds) {
  return {seconds};
}
// Seconds of real time: runs on during a pause.
inline WaitRealSeconds waitRealSeconds(double seconds) {
  return {seconds};
}
// Seconds on the clock the delay names, for a sequence told its clock by its caller:
// waitFor(gameSeconds(0.5)), waitFor(realSeconds(0.5)).
inline WaitDelay waitFor(Delay delay) {
  return {delay};
}
// Until the next due pass (the next frame).
inline WaitFrame waitFrame() {
  return {};
}
// Until the condition holds, checked once per frame in the due pass.
inline WaitUntil waitUntil(std::function<bool()> condition) {
  return {std::move(condition)};
}

}  // namespace engine
