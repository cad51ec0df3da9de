#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/event.h"
#include "engine/time/next_raise.h"

namespace engine {
class World;
}

namespace platform {

// How long the services core, the sign-in and the remote configuration take to answer.
inline constexpr double kServiceAnswerSeconds = 0.2;

// The answer to an asynchronous request of a platform service (start-up, sign-in), given
// once, later, on the main thread.
class Answer {
 public:
  [[nodiscard]] bool given() const { return given_; }
  [[nodiscard]] bool succeeded() const { return succeeded_; }
  void give(bool succeeded);
  engine::Event<> arrived;

 private:
  bool given_ = false;
  bool succeeded_ = false;
};

// An answer given after seconds of real time; outcome decides it then.
std::shared_ptr<Answer> answerAfter(engine::World& world, double seconds,
                                    std::function<bool()> outcome);

// Awaits an answer in a timed sequence; true when the request succeeded:
//   if (!co_await platform::answerOf(core.initialize())) co_return;
class AnswerWait {
 public:
  explicit AnswerWait(std::shared_ptr<Answer> answer)
      : answer_(std::move(answer)), raise_(answer_->arrived, std::nullopt) {}
  [[nodiscard]] bool await_ready() const noexcept { return answer_->given(); }
  void await_suspend(engine::Sequence::Coroutine h) { raise_.await_suspend(h); }
  [[nodiscard]] bool await_resume() const noexcept { return answer_->succeeded(); }

 private:
  std::shared_ptr<Answer> answer_;
  engine::NextRaise<> raise_;
};

inline AnswerWait answerOf(std::shared_ptr<Answer> answer) {
  return AnswerWait(std::move(answer));
}

}  // namespace platform
