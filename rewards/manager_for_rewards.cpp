/*
 * Presents the saved coins and characters as plain properties and shows them in two labels. No
 * figure is cached here: the getters read the saved progress on each call, so the labels are only
 * as fresh as the last UpdateUI. The two add methods call it themselves.
 */
#include "rewards/manager_for_rewards.h"

#include "engine/store/store.h"
#include "engine/text/format.h"
#include "shared/coins.h"
#include "shared/progress_keys.h"

namespace rewards {

void ManagerForRewards::reflect(engine::Reflect<ManagerForRewards>& r) {
  r.singleton(engine::SingletonRule::TakeLatest)
      .field("goldText", &ManagerForRewards::goldText)
      .field("charactersText", &ManagerForRewards::charactersText)
      .property("Gold", &ManagerForRewards::Gold, &ManagerForRewards::setGold)
      .property("characters", &ManagerForRewards::characters, &ManagerForRewards::setCharacters)
      .op("AddGold", &ManagerForRewards::AddGold)
      .op("Addcharacters", &ManagerForRewards::Addcharacters)
      .op("UpdateUI", &ManagerForRewards::UpdateUI);
}

int ManagerForRewards::Gold() const {
  return progress::Coins(world()).balance();
}

// Replaces the balance instead of adding to it, and leaves the labels alone; a caller that wants
// them current calls UpdateUI afterwards.
void ManagerForRewards::setGold(int value) {
  progress::Coins(world()).setTo(value);
}

int ManagerForRewards::characters() const {
  return world().store().getInt(progress::Character);
}

void ManagerForRewards::setCharacters(int value) {
  world().store().setInt(progress::characterOwned(value), 1);
}

// Books the coins as a Grant, whereas a daily claim credits Coins itself under its own cause.
void ManagerForRewards::AddGold(int value) {
  progress::Coins(world()).add(value, progress::CoinCause::Grant);
  UpdateUI();
}

void ManagerForRewards::Addcharacters(int value) {
  setCharacters(value + characters());
  UpdateUI();
}

void ManagerForRewards::UpdateUI() {
  if (goldText) goldText->text = engine::formatThousands(Gold());
  if (charactersText) charactersText->text = engine::formatThousands(characters());
}

}  // namespace rewards
