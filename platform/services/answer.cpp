/*
 * Delivers a result once: the outcome function runs when the scheduled call fires, and both flags
 * are set before the event is raised, so its listeners can read them.
 */
#include "platform/services/answer.h"

#include "engine/core/world.h"

namespace platform {

void Answer::give(bool succeeded) {
  if (given_) return;
  given_ = true;
  succeeded_ = succeeded;
  arrived.raise();
}

std::shared_ptr<Answer> answerAfter(engine::World& world, double seconds,
                                    std::function<bool()> outcome) {
  auto answer = std::make_shared<Answer>();
  world.scheduler().callLater(engine::realSeconds(seconds),
                              [answer, outcome = std::move(outcome)] { answer->give(outcome()); });
  return answer;
}

}  // namespace platform
