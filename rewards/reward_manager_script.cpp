#include "rewards/reward_manager_script.h"

#include "engine/store/store.h"
#include "platform/prizes/prize_board.h"
#include "rewards/prize_claims.h"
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
  const int timedPrizes = store.getInt(progress::MyRewardKey);
  if (day == 1) {
    store.setInt(progress::characterOwned(1), 1);
    store.flush();
  }
  store.setInt(progress::TotalEarning,
               timedPrizes + prize->amount + store.getInt(progress::TotalEarning));
  store.setInt(progress::MyRewardKey, 0);
  store.flush();
}

}  // namespace rewards
