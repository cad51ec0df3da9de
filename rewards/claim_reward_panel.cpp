/*
 * Fills in and shows the pop-up for a granted reward, and takes it away again. Show sets the
 * picture and text before it activates the object, and Hide releases the input block and
 * deactivates it; an unset reference is skipped.
 */
#include "rewards/claim_reward_panel.h"

#include <fmt/format.h>

#include "rewards/reward_pictures.h"

namespace rewards {

void ClaimRewardPanel::reflect(engine::Reflect<ClaimRewardPanel>& r) {
  r.singleton(engine::SingletonRule::TakeLatest)
      .field("rewardIcon", &ClaimRewardPanel::rewardIcon)
      .field("rewardValue", &ClaimRewardPanel::rewardValue)
      .field("cg", &ClaimRewardPanel::cg)
      .field("rewardGold", &ClaimRewardPanel::rewardGold)
      .field("rewardCharacter", &ClaimRewardPanel::rewardCharacter)
      .op("Hide", &ClaimRewardPanel::Hide);
}

// A value of 50 named "Coins" reads "Got 50 Coins". For a character, rewardno picks the picture
// while the figure is still value.
void ClaimRewardPanel::Show(const Rewardd& rewardd) {
  showRewardPicture(*this, rewardIcon.get(), rewardd.type == Rewardd::RewardType::CHARACTER,
                    rewardGold, rewardCharacter, rewardd.rewardno);
  if (rewardValue) rewardValue->text = fmt::format("Got {} {}", rewardd.value, rewardd.name);
  sceneObject().setActive(true);
  if (cg) cg->blocksInput = true;
}

void ClaimRewardPanel::Hide() {
  if (cg) cg->blocksInput = false;
  sceneObject().setActive(false);
}

}  // namespace rewards
