#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/widgets/fill_image.h"
#include "engine/widgets/panels.h"
#include "engine/widgets/text_label.h"
#include "rewards/reward.h"

namespace rewards {

// The panel that announces what a daily claim just granted. It is active in the scene at
// first, so that it wakes and becomes the instance, and hides itself when it starts.
class ClaimRewardPanel final : public engine::Component {
  MECHSHIFT_TYPE(ClaimRewardPanel);

 public:
  engine::Ref<engine::FillImage> rewardIcon;
  engine::Ref<engine::TextLabel> rewardValue;
  engine::Ref<engine::GroupFader> cg;
  engine::Asset<engine::Picture> rewardGold;
  std::vector<engine::Asset<engine::Picture>> rewardCharacter;  // by the reward's rewardno

  void Show(const Rewardd& rewardd);
  void Hide();

 protected:
  void start() override { Hide(); }
};

}  // namespace rewards
