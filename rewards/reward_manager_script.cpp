#include "rewards/reward_manager_script.h"

#include "engine/store/store.h"
#include "platform/prizes/prize_board.h"
#include "rewards/prize_claims.h"
#include "shared/coins.h"
#include "shared/progress_keys.h"

namespace rewards {

void RewardManagerScript::reflect(engine::Reflect<RewardManagerScript>& r) {
  r.op("OnClaimPrizeDailyRewards", &RewardManagerScript::OnClaimPrizeDailyRewards);
}

void RewardManagerScript::onEnable() {
  listenToPrizeClaims<platform::DailyPrizes>(*this, &RewardManagerScript::OnClaimPrizeDailyRewards);
}

void RewardManagerScript::onDisable() {
  stopListeningToPrizeClaims<platform::DailyPrizes>(*this,
                                                    &RewardManagerScript::OnClaimPrizeDailyRewards);
}

// The timed prizes' running total is paid here once: it joins the balance and is emptied in
// the same step, so that no later daily prize pays it again.
void RewardManagerScript::OnClaimPrizeDailyRewards(int day) {
  const auto prize = lookUpPrize<platform::DailyPrizes>(world(), day);
  if (!prize) return;
  engine::PersistentStore& store = world().store();
  {
    const engine::PersistentStore::WriteGroup claim(store);
    if (day == 1) store.setInt(progress::characterOwned(1), 1);
    progress::Coins timed(world(), progress::MyRewardKey);
    progress::Coins coins(world());
    const int timedPrizes = timed.balance();
    if (timedPrizes != 0 && timed.take(timedPrizes, progress::CoinCause::TimedPrize)) {
      coins.add(timedPrizes, progress::CoinCause::TimedPrize);
    }
    coins.add(prize->amount, progress::CoinCause::DailyReward);
  }
  store.flush();
}

}  // namespace rewards
