#pragma once

#include "engine/core/world.h"
#include "engine/widgets/text_label.h"

namespace gameplay {

// What a reward paid at the level's end asks of the gameplay controller: what the level pays
// and the win screen's label that shows it.
class LevelPayout {
 public:
  [[nodiscard]] virtual int levelReward() const = 0;
  [[nodiscard]] virtual engine::TextLabel* winRewardLabel() const = 0;

 protected:
  ~LevelPayout() = default;
};

// The scene's controller; null when there is none.
[[nodiscard]] LevelPayout* levelPayout(engine::World& world);

}  // namespace gameplay
