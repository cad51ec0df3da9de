/*
 * Hands the reflected types of the rewards namespace to the engine in one place, grouped as the
 * daily panel's types, the video grants and the prize board listeners. A reflected type added to
 * the namespace is listed here too.
 */
#include "engine/core/modules.h"
#include "rewards/claim_reward_panel.h"
#include "rewards/daily_rewards.h"
#include "rewards/integration_timed_rewards.h"
#include "rewards/manager_for_rewards.h"
#include "rewards/reward.h"
#include "rewards/reward_manager_script.h"
#include "rewards/reward_pref.h"
#include "rewards/rewarded_video_ad_script.h"
#include "rewards/watch_ad_to_double_score.h"
#include "rewards/watch_video_script.h"

namespace rewards {

void registerModule(engine::Modules& modules) {
  modules.types<Rewardd, RewardPref, ManagerForRewards, ClaimRewardPanel, DailyRewardds>();
  modules.types<WatchAdToDoubleScore, WatchVideoScript, RewardredVideoAdScript>();
  modules.types<RewardManagerScript, IntegrationTimedRewards>();
}

}  // namespace rewards
