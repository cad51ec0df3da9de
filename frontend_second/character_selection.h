#pragma once

#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/widgets/button.h"
#include "engine/widgets/fill_image.h"
#include "engine/widgets/text_label.h"
#include "frontend_second/screens.h"

namespace frontend_second {

// The second menu's robot shop: one robot at a time in the garage, paged with wrap-around,
// bought with this set's coins after a confirmation; forward only with an owned robot.
// One per world; a later copy destroys its own object.
class CharacterSelection final : public engine::Component {
  MECHSHIFT_TYPE(CharacterSelection);

 public:
  struct Statics {
    int characerNo = 0;  // the robot shown; 0 on every enable
  };

  engine::Ref<engine::SceneObject> confirmPanel;
  engine::Ref<engine::SceneObject> notEnoughCoins;
  engine::Ref<engine::SceneObject> congratsPanel;
  engine::Ref<engine::SceneObject> loadingScreen;
  engine::Ref<engine::FillImage> loadingFiller;
  engine::Ref<engine::TextLabel> percentText;
  engine::Ref<engine::TextLabel> characterPrice;
  engine::Ref<engine::TextLabel> coinsText;
  engine::Ref<engine::SceneObject> garage;
  std::vector<engine::Ref<engine::SceneObject>> playerContainer;  // element N is robot N
  std::vector<int> robotPrices;  // robot N (N at least 1) costs element N - 1
  engine::Ref<engine::SceneObject> nextButton;
  engine::Ref<engine::SceneObject> buyButton;
  engine::Ref<engine::Button> backBtn;
  engine::Ref<Screens> screen;

  void NextCharacter();
  void PreviousCharacter();
  void BuyRobot();
  void ConfirmPurchase();
  void CancelPurchase();
  void OnCongratsPanelClick();
  void OnNext();
  void OnBack();

 protected:
  void wake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;

 private:
  [[nodiscard]] int& characerNo() { return world().statics<Statics>().characerNo; }
  [[nodiscard]] bool isOwned(int robot) const;
  [[nodiscard]] std::optional<int> priceOf(int robot) const;
  [[nodiscard]] bool canBuy(int robot) const;
  void refresh();
  void ChangeRobots();
  void CheckRobots();
  void UpdateCharacterRates();
  void showBalance();
  void page(int step);
  void leaveFor(ScreenLink toward);
};

}  // namespace frontend_second
