/*
 * Counts each attempt at once but reads the failure setting when the answer falls due.
 */
#include "platform/services/anonymous_sign_in.h"

namespace platform {

std::shared_ptr<Answer> AnonymousSignIn::signInAnonymously() {
  ++signIns_;
  return answerAfter(world_, kServiceAnswerSeconds, [this] {
    if (!setUp.fails) signedIn_ = true;
    return !setUp.fails;
  });
}

}  // namespace platform
