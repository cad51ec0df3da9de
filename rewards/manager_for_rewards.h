#pragma once

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/widgets/text_label.h"

namespace rewards {

// The wallet the daily rewards pay through: coins and characters credited to the saved
// progress, and the balance shown. The one that woke last is the instance.
class ManagerForRewards final : public engine::Component {
  MECHSHIFT_TYPE(ManagerForRewards);

 public:
  engine::Ref<engine::TextLabel> goldText;
  engine::Ref<engine::TextLabel> charactersText;

  // The coin balance ("TotalEarning").
  [[nodiscard]] int Gold() const;
  void setGold(int value);
  // Reads the bare key "character", which nothing writes; writing v marks character v owned.
  [[nodiscard]] int characters() const;
  void setCharacters(int value);

  void AddGold(int value);
  void Addcharacters(int value);
  void UpdateUI();

 protected:
  void start() override { UpdateUI(); }
};

}  // namespace rewards
