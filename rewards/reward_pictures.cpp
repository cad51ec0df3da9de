/*
 * Chooses the picture for a reward and puts it on an image, for the claim panel and the day cells
 * alike.
 */
#include "rewards/reward_pictures.h"

#include <fmt/format.h>

namespace rewards {

void showRewardPicture(engine::Component& owner, engine::FillImage* icon, bool isCharacter,
                       const engine::Asset<engine::Picture>& gold,
                       const std::vector<engine::Asset<engine::Picture>>& characters, int index) {
  // Without an image there is nothing to show, so even a bad index goes unreported.
  if (icon == nullptr) return;
  if (!isCharacter) {
    icon->picture = gold;
  } else if (index >= 0 && static_cast<size_t>(index) < characters.size()) {
    // With 3 pictures, indexes 0 to 2 are shown, while -1 and 3 go to the error below.
    icon->picture = characters[static_cast<size_t>(index)];
  } else {
    owner.world().log().error(
        fmt::format("{}: {}: no character picture {} (rewardCharacter has {})",
                    owner.sceneObject().path(), owner.typeInfo()->name, index, characters.size()));
  }
}

}  // namespace rewards
