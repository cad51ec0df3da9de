#pragma once

#include <vector>

#include "engine/core/world.h"
#include "engine/widgets/fill_image.h"

namespace rewards {

// Shows a reward's picture: the coin picture, or the character picture at index. An index
// the pictures do not cover is a content mistake, logged with the object that has it; the
// image then keeps the picture it had.
void showRewardPicture(engine::Component& owner, engine::FillImage* icon, bool isCharacter,
                       const engine::Asset<engine::Picture>& gold,
                       const std::vector<engine::Asset<engine::Picture>>& characters, int index);

}  // namespace rewards
