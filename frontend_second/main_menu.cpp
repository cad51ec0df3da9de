/*
 * Runs the opening menu: it shows the balance, keeps a cutscene copy alive while the menu is
 * enabled, and sends its buttons to panels, links or the next screen. Enabling and disabling
 * mirror each other, the first adding the back handler and spawning the cutscene, the second
 * removing both. Leaving goes through leaveScreen, whose sequence hides this menu's object at its
 * end.
 */
#include "frontend_second/main_menu.h"

#include "ads/ads_plugin_script.h"
#include "engine/store/store.h"
#include "frontend_second/sounds.h"
#include "shared/progress_keys.h"

namespace frontend_second {

void MainMenu::reflect(engine::Reflect<MainMenu>& r) {
  r.singleton(engine::SingletonRule::KeepFirst)
      .field("exitPanel", &MainMenu::exitPanel)
      .field("loadingScreen", &MainMenu::loadingScreen)
      .field("dailyrewardPanel", &MainMenu::dailyrewardPanel)
      .field("loadingFiller", &MainMenu::loadingFiller)
      .field("percentText", &MainMenu::percentText)
      .field("coinsText", &MainMenu::coinsText)
      .field("backBtn", &MainMenu::backBtn)
      .field("screen", &MainMenu::screen)
      .field("cutscene", &MainMenu::cutscene)
      .field("cutscenePos", &MainMenu::cutscenePos)
      .field("spawnnedCutsc", &MainMenu::spawnnedCutsc)
      .field("rateUsLink", &MainMenu::rateUsLink)
      .field("moreGamesLink", &MainMenu::moreGamesLink)
      .op("OnNext", &MainMenu::OnNext)
      .op("OnBack", &MainMenu::OnBack)
      .op("OnCancelExit", &MainMenu::OnCancelExit)
      .op("ExitGame", &MainMenu::ExitGame)
      .op("OpenDailyReward", &MainMenu::OpenDailyReward)
      .op("PrivacyPolicy", &MainMenu::PrivacyPolicy)
      .op("RateUs", &MainMenu::RateUs)
      .op("MoreGames", &MainMenu::MoreGames);
}

void MainMenu::start() {
  if (auto* ads = ads::AdsPluginScript::Instance(world())) ads->RequestBannerTopRight();
  // The screen transitions wait in game time, so a scale of 0 left over from a pause would hold
  // them at their first step.
  world().clock().setTimeScale(1.0f);
  if (auto* sounds = world().instance<shared::AudioHandler>()) sounds->PlayBgm();
}

// The screen is looked up as it wakes, so that a tap in its first frame already finds it.
void MainMenu::wake() {
  screen = find<Screens>();
}

// The balance is shown each time the menu is: a robot bought since must not leave it stale.
void MainMenu::onEnable() {
  if (coinsText) coinsText->text = std::to_string(world().store().getInt(progress::LevelPoints));
  // Cleared before adding, so that one press of back calls OnBack once however often the menu has
  // been enabled.
  clearBackHandlers(backBtn);
  addBackHandler(backBtn, this, &MainMenu::OnBack);
  spawnCutscene();
}

void MainMenu::onDisable() {
  clearBackHandlers(backBtn);
  destroyCutscene();
}

// The next screen is read when the transition ends.
void MainMenu::OnNext() {
  if (auto* ads = ads::AdsPluginScript::Instance(world())) ads->ShowInterstitial();
  // The lambda reads nextScreen through this component when the steps are over, so a link changed
  // during the transition still counts; the overload taking a ScreenLink reads it at the call.
  leaveScreen(*this, screen, {loadingScreen, loadingFiller, percentText},
              [this] { return screen ? screen->nextScreen.get() : nullptr; });
  // Hidden at once, not at the end of the transition as the menu is; the copy itself is destroyed
  // in onDisable.
  engine::setActive(spawnnedCutsc, false);
  progressionClick(world());
}

void MainMenu::OnBack() {
  // Back does not quit: it opens the exit dialog, where ExitGame ends the application and
  // OnCancelExit closes the dialog again.
  engine::setActive(exitPanel, true);
  normalClick(world());
}

void MainMenu::OnCancelExit() {
  engine::setActive(exitPanel, false);
  normalClick(world());
}

void MainMenu::ExitGame() {
  world().app().quit();
}

void MainMenu::OpenDailyReward() {
  engine::setActive(dailyrewardPanel, true);
  normalClick(world());
}

void MainMenu::PrivacyPolicy() {
  normalClick(world());
  if (auto* ads = ads::AdsPluginScript::Instance(world())) ads->ShowPrivacyDialog();
}

void MainMenu::RateUs() {
  normalClick(world());
  world().app().openUrl(rateUsLink);
}

void MainMenu::MoreGames() {
  normalClick(world());
  world().app().openUrl(moreGamesLink);
}

// One copy at a time: a new one replaces the one spawned before.
void MainMenu::spawnCutscene() {
  // Comes before the check for a cutscene, so an earlier copy goes even when there is nothing to
  // spawn in its place.
  destroyCutscene();
  if (!cutscene) return;
  const engine::SceneObject* place = cutscenePos.get();
  // Without a place object the copy stands at the origin, unrotated: glm::quat takes w first, so
  // (1, 0, 0, 0) is the identity.
  spawnnedCutsc = &world().instantiate(*cutscene, place ? place->position() : glm::vec3(0.0f),
                                       place ? place->rotation() : glm::quat(1, 0, 0, 0));
}

void MainMenu::destroyCutscene() {
  if (engine::SceneObject* spawned = spawnnedCutsc.get()) world().destroy(*spawned);
  // Emptied so that a second call, such as the one from spawnCutscene after onDisable, finds
  // nothing to destroy.
  spawnnedCutsc = {};
}

}  // namespace frontend_second
