/*
 * Runs a shop that shows one robot at a time and sells it for stored coins. The index of the robot
 * shown is kept in the world's statics, and paging changes it and then refreshes model, next
 * button and price together. Buying takes two steps: BuyRobot only opens a dialog, and
 * ConfirmPurchase writes to the store. Ownership and balance are read from the store each time
 * they are needed, so the displays have to be refreshed after a purchase.
 */
#include "frontend_second/character_selection.h"

#include <climits>

#include <fmt/format.h>

#include "ads/ads_plugin_script.h"
#include "engine/store/store.h"
#include "frontend_second/sounds.h"
#include "shared/coins.h"
#include "shared/progress_keys.h"

namespace frontend_second {

void CharacterSelection::reflect(engine::Reflect<CharacterSelection>& r) {
  using C = CharacterSelection;
  // KeepFirst lets the earliest instance stand.
  r.singleton(engine::SingletonRule::KeepFirst)
      .field("confirmPanel", &C::confirmPanel)
      .field("notEnoughCoins", &C::notEnoughCoins)
      .field("congratsPanel", &C::congratsPanel)
      .field("loadingScreen", &C::loadingScreen)
      .field("loadingFiller", &C::loadingFiller)
      .field("percentText", &C::percentText)
      .field("characterPrice", &C::characterPrice)
      .field("coinsText", &C::coinsText)
      .field("garage", &C::garage)
      .field("playerContainer", &C::playerContainer)
      .boundedField("robotPrices", &C::robotPrices, 0, INT_MAX)
      .field("nextButton", &C::nextButton)
      .field("buyButton", &C::buyButton)
      .field("backBtn", &C::backBtn)
      .field("screen", &C::screen)
      .staticField("characerNo", &Statics::characerNo)
      .op("NextCharacter", &C::NextCharacter)
      .op("PreviousCharacter", &C::PreviousCharacter)
      .op("BuyRobot", &C::BuyRobot)
      .op("ConfirmPurchase", &C::ConfirmPurchase)
      .op("CancelPurchase", &C::CancelPurchase)
      .op("OnCongratsPanelClick", &C::OnCongratsPanelClick)
      .op("OnNext", &C::OnNext)
      .op("OnBack", &C::OnBack);
}

// The screen is looked up as it wakes, so that a tap in its first frame already finds it.
void CharacterSelection::wake() {
  world().app().setSleepTimeout(engine::Application::kNeverSleep);
  screen = find<Screens>();
}

// A robot without a price is not for sale.
void CharacterSelection::start() {
  // Robot 0 needs no price, hence the 1: five robots need four prices. Too few is only logged, and
  // the shop still runs.
  if (playerContainer.size() > robotPrices.size() + 1) {
    world().log().error(
        fmt::format("{}: CharacterSelection: {} robots but {} prices; robots "
                    "without a price are not for sale",
                    sceneObject().path(), playerContainer.size(), robotPrices.size()));
  }
}

void CharacterSelection::onEnable() {
  addBackHandler(backBtn, this, &CharacterSelection::OnBack);
  // The index outlives this component in the world's statics, so it is reset before refresh reads
  // it.
  characerNo() = 0;
  refresh();
  showBalance();
}

void CharacterSelection::onDisable() {
  clearBackHandlers(backBtn);
  // Every robot is hidden, not just the one shown; the next enable brings robot 0 back through
  // refresh.
  for (const engine::Ref<engine::SceneObject>& robot : playerContainer) {
    engine::setActive(robot, false);
  }
}

// Robot 0 needs no key. Only 1 is ever written; any other value read counts as owned, as
// the price display has it.
bool CharacterSelection::isOwned(int robot) const {
  return robot == 0 || world().store().getInt(progress::playerRobotOwned(robot)) != 0;
}

std::optional<int> CharacterSelection::priceOf(int robot) const {
  // Prices start at robot 1, so robot 3 reads element 2. With only two prices robot 3 has none,
  // and the empty result is what marks it as not for sale. The test for robots below 1 comes
  // first, which keeps the cast from turning a negative index into a huge one.
  if (robot < 1 || static_cast<size_t>(robot) > robotPrices.size()) return std::nullopt;
  return robotPrices[static_cast<size_t>(robot) - 1];
}

bool CharacterSelection::canBuy(int robot) const {
  const std::optional<int> price = priceOf(robot);
  // The price is tested before it is dereferenced. A balance equal to the price is enough.
  return !isOwned(robot) && price && world().store().getInt(progress::LevelPoints) >= *price;
}

void CharacterSelection::refresh() {
  ChangeRobots();
  CheckRobots();
  UpdateCharacterRates();
}

void CharacterSelection::ChangeRobots() {
  for (size_t n = 0; n < playerContainer.size(); ++n) {
    // One pass both shows the chosen robot and hides the others, so no record of the previous one
    // is needed.
    engine::setActive(playerContainer[n], n == static_cast<size_t>(characerNo()));
  }
}

void CharacterSelection::CheckRobots() {
  if (!nextButton) return;
  if (auto* button = nextButton->find<engine::Button>()) {
    button->interactable = isOwned(characerNo());
  }
}

void CharacterSelection::UpdateCharacterRates() {
  const std::optional<int> price = priceOf(characerNo());
  // An owned robot and one without a price look the same here: no buy button and an empty price. A
  // price of 0 is still a price and is shown.
  const bool forSale = !isOwned(characerNo()) && price;
  engine::setActive(buyButton, forSale);
  if (characterPrice) characterPrice->text = forSale ? std::to_string(*price) : "";
}

void CharacterSelection::showBalance() {
  if (coinsText) coinsText->text = std::to_string(world().store().getInt(progress::LevelPoints));
}

void CharacterSelection::page(int step) {
  const int count = static_cast<int>(playerContainer.size());
  // A reference into the statics, so the steps below change the shared index directly.
  int& shown = characerNo();
  shown += step;
  // With four robots, 3 + 1 wraps to 0 and 0 - 1 wraps to 3. With an empty list both directions
  // end at 0.
  if (shown >= count) shown = 0;
  if (shown < 0) shown = count > 0 ? count - 1 : 0;
  refresh();
  normalClick(world());
}

void CharacterSelection::NextCharacter() {
  page(1);
}

void CharacterSelection::PreviousCharacter() {
  page(-1);
}

void CharacterSelection::BuyRobot() {
  world().log().info(progress::playerRobotOwned(characerNo()));
  // The buy button is hidden for owned and unpriced robots, so from that button a refusal means
  // too few coins. Nothing is stored yet.
  engine::setActive(canBuy(characerNo()) ? confirmPanel : notEnoughCoins, true);
  normalClick(world());
}

// The offer is tested again: the robot shown may have changed behind the dialog, or the
// call come from elsewhere. The robot is granted before the coins are taken.
void CharacterSelection::ConfirmPurchase() {
  engine::setActive(confirmPanel, false);
  const int robot = characerNo();
  if (!canBuy(robot)) {
    engine::setActive(notEnoughCoins, true);
    normalClick(world());
    return;
  }
  {
    // The inner braces end the write group right after the grant and the payment, before the
    // displays are updated. The price can be dereferenced because canBuy has just found one.
    const engine::PersistentStore::WriteGroup purchase(world().store());
    world().store().setInt(progress::playerRobotOwned(robot), 1);
    (void)progress::Coins(world(), progress::LevelPoints)
        .take(*priceOf(robot), progress::CoinCause::Purchase);
  }
  engine::setActive(congratsPanel, true);
  // The robot shown has not changed, so only the next button, price and balance need redrawing,
  // not the models.
  CheckRobots();
  UpdateCharacterRates();
  showBalance();
  normalClick(world());
}

void CharacterSelection::CancelPurchase() {
  engine::setActive(confirmPanel, false);
  normalClick(world());
}

void CharacterSelection::OnCongratsPanelClick() {
  engine::setActive(congratsPanel, false);
  normalClick(world());
}

void CharacterSelection::OnNext() {
  // The destination is passed as a pointer to a member of Screens, which lets both directions
  // share leaveFor.
  leaveFor(&Screens::nextScreen);
  progressionClick(world());
}

void CharacterSelection::OnBack() {
  // Only the way back asks for an interstitial; without an ad service the screen is left all the
  // same.
  if (auto* ads = ads::AdsPluginScript::Instance(world())) ads->ShowInterstitial();
  leaveFor(&Screens::previousScreen);
  normalClick(world());
}

// The garage stays hidden; a screen's own set-up may show it again.
void CharacterSelection::leaveFor(ScreenLink toward) {
  leaveScreen(*this, screen, {loadingScreen, loadingFiller, percentText}, toward);
  engine::setActive(garage, false);
}

}  // namespace frontend_second
