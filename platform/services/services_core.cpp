/*
 * A failed start answers false but leaves initialized_ alone, so an earlier success stands.
 */
#include "platform/services/services_core.h"

namespace platform {

std::shared_ptr<Answer> ServicesCore::initialize() {
  return answerAfter(world_, kServiceAnswerSeconds, [this] {
    if (!setUp.fails) initialized_ = true;
    return !setUp.fails;
  });
}

}  // namespace platform
