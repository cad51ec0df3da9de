/*
 * Banks the prizes of the timed board in a coin total of their own, under MyRewardKey, apart from
 * the main balance. The handler is attached on enable and detached on disable with the same object
 * and method.
 */
#include "rewards/integration_timed_rewards.h"

#include "engine/store/store.h"
#include "platform/prizes/prize_board.h"
#include "rewards/prize_claims.h"
#include "shared/coins.h"
#include "shared/progress_keys.h"

namespace rewards {

void IntegrationTimedRewards::reflect(engine::Reflect<IntegrationTimedRewards>& r) {
  r.op("OnClaimPrizeTimedRewards", &IntegrationTimedRewards::OnClaimPrizeTimedRewards);
}

void IntegrationTimedRewards::onEnable() {
  listenToPrizeClaims<platform::TimedPrizes>(*this,
                                             &IntegrationTimedRewards::OnClaimPrizeTimedRewards);
}

void IntegrationTimedRewards::onDisable() {
  stopListeningToPrizeClaims<platform::TimedPrizes>(
      *this, &IntegrationTimedRewards::OnClaimPrizeTimedRewards);
}

// A number the board does not know returns early, so it neither credits nor flushes; a credited
// prize is flushed at once.
void IntegrationTimedRewards::OnClaimPrizeTimedRewards(int index) {
  const auto prize = lookUpPrize<platform::TimedPrizes>(world(), index);
  if (!prize) return;
  progress::Coins(world(), progress::MyRewardKey)
      .add(prize->amount, progress::CoinCause::TimedPrize);
  world().store().flush();
}

}  // namespace rewards
