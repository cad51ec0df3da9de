#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/widgets/button.h"
#include "engine/widgets/fill_image.h"
#include "engine/widgets/text_label.h"
#include "frontend_second/screens.h"

namespace frontend_second {

// The second menu's first screen: the coin balance of this set, a 3D cutscene behind it,
// the exit dialog, the daily reward panel, privacy, rate and more-games links, and the
// forward button. One per world; a later copy destroys its own object.
class MainMenu final : public engine::Component {
  MECHSHIFT_TYPE(MainMenu);

 public:
  engine::Ref<engine::SceneObject> exitPanel;
  engine::Ref<engine::SceneObject> loadingScreen;
  engine::Ref<engine::SceneObject> dailyrewardPanel;
  engine::Ref<engine::FillImage> loadingFiller;
  engine::Ref<engine::TextLabel> percentText;
  engine::Ref<engine::TextLabel> coinsText;
  engine::Ref<engine::Button> backBtn;
  engine::Ref<Screens> screen;
  engine::Ref<engine::SceneObject> cutscene;
  engine::Ref<engine::SceneObject> cutscenePos;
  engine::Ref<engine::SceneObject> spawnnedCutsc;
  std::string rateUsLink;
  std::string moreGamesLink;

  void OnNext();
  void OnBack();
  void OnCancelExit();
  void ExitGame();
  void OpenDailyReward();
  void PrivacyPolicy();
  void RateUs();
  void MoreGames();

 protected:
  void wake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void spawnCutscene();
  void destroyCutscene();
};

}  // namespace frontend_second
