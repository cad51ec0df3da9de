/*
 * Drives the splash screen and the main menu through their panel and scene changes. The splash
 * tests load the real scene and sample its bar and label each frame until the menu scene takes
 * over. The main menu tests build the panels by hand, press buttons by calling the script's
 * methods, and advance time past the one-second transition. Fields must be filled before the first
 * step, because that is when the scripts start and read them.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "frontend/main_menu_script.h"
#include "frontend/splash_controller.h"
#include "rewards/daily_rewards.h"
#include "tests/frontend/menu_world.h"

namespace frontend {
namespace {

using engine::SceneObject;
using engine::Slider;
using engine::TextLabel;

struct Splash : testing::Test, gametest::MenuWorld {
  SceneObject& overlay = world.createObject("AdsLoading");
  Splash() {
    ads.loading = &overlay;
    world.scenes().load("Splash");
  }
  // Usable only while the splash scene is loaded; afterwards the search finds nothing to
  // dereference.
  SplashController& splash() { return *world.findFirst<SplashController>(); }
  // The bar's values, each once, and the label's last text, frame by frame until the menu
  // replaces the splash.
  void recordUntilLoaded(std::vector<float>& bars, std::string& label) {
    // The references are taken up front because the splash is gone by the time the loop ends. A
    // Ref turns false once its target is destroyed, and that is what stops the loop.
    const engine::Ref<Slider> bar = splash().loadingBar;
    const engine::Ref<TextLabel> percent = splash().loadingPercentageText;
    // The limit of 100 frames turns a load that never finishes into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 100 && bar; ++frame) {
      if (bars.empty() || bars.back() != bar->value()) bars.push_back(bar->value());
      // Reading comes before the step, so the label is touched only while the bar is known to
      // exist. Values written in the step that swaps the scene are not recorded.
      label = percent->text;
      world.step();
    }
  }
};

TEST_F(Splash, StartsAwakeThenLoadsTheMenuBehindTheBar) {
  // No step has run yet, so the component was enabled inside the load itself.
  EXPECT_TRUE(world.log().contains("OnEnable called"));
  EXPECT_FALSE(overlay.activeSelf());  // its own scene's load hid the ad service's overlay
  world.clock().setTimeScale(0.5f);
  world.step();
  EXPECT_EQ(world.app().sleepTimeout(), engine::Application::kNeverSleep);
  // The fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(world.store().getInt("FirstPlay", -1), 0);

  // The load starts after timetoLoad seconds of game time, at half speed here.
  gametest::advance(world, 0.98);
  EXPECT_EQ(world.scenes().activeScene()->name(), "Splash");
  std::vector<float> bars;
  std::string label;
  recordUntilLoaded(bars, label);
  EXPECT_EQ(world.clock().timeScale(), 1.0f);
  EXPECT_EQ(world.scenes().activeScene()->name(), "Menu");
  // 0.225 a frame, times 112 and truncated; the scene activates in the frame it reaches 0.9.
  EXPECT_EQ(bars, (std::vector<float>{0, 25, 50}));
  EXPECT_EQ(label, " 50%");
  EXPECT_TRUE(world.log().contains("OnDisable"));
}

TEST_F(Splash, LabelReadsTheBarAfterItsOwnClamping) {
  world.step();
  // The computed 50 no longer fits and the bar holds 40. A label made from the computed number
  // would still say 50.
  splash().loadingBar->setMax(40);
  std::vector<float> bars;
  std::string label;
  recordUntilLoaded(bars, label);
  EXPECT_EQ(bars, (std::vector<float>{0, 25, 40}));
  EXPECT_EQ(label, " 40%");
}

// Members are built in declaration order, so the canvas has to come before its panels and the
// loading panel before the bar inside it.
struct MainMenu : testing::Test, gametest::MenuWorld {
  SceneObject& canvas = world.createObject("Canvas");
  SceneObject& menuPanel = panel("MainMenu", true, &canvas);
  SceneObject& next = panel("CharacterSelection", false, &canvas);
  SceneObject& loading = panel("Loading", false, &canvas);
  SceneObject& exit = panel("ExitDialogue", false, &canvas);
  SceneObject& daily = panel("DailyRewardPanel", false, &canvas);
  SceneObject& privacy = panel("PrivacyDialog", false, &canvas);
  Slider& bar = gametest::addTo<Slider>(world, "Bar", &loading);
  MainMenuScript& menu = menuPanel.add<MainMenuScript>();

  MainMenu() {
    bar.setMax(100);
    bar.setWholeNumbers(true);
    ads.privacyDialog = &privacy;
    menu.nextPanel = &next;
    menu.loading = &loading;
    menu.exitDialogue = &exit;
    menu.dailyRewardPanel = &daily;
    menu.loadingbar = &bar;
    menu.loadingPercentageText = &gametest::addTo<TextLabel>(world, "Percent", &loading);
    menu.timeToLoad = 1.0f;
  }
};

TEST_F(MainMenu, StartAsksForTheBannerAndOpensAWaitingDailyReward) {
  const bool waiting[] = {false, true};
  for (bool rewardWaiting : waiting) {
    // The waiting reward is a static of the world, so each case gets a world of its own.
    gametest::MenuWorld fresh;
    fresh.world.statics<rewards::DailyRewardds::Statics>().canClaimReward = rewardWaiting;
    SceneObject& panel = fresh.panel("Daily", false);
    auto& freshMenu = fresh.world.createObject("Menu").add<MainMenuScript>();
    freshMenu.dailyRewardPanel = &panel;
    // Starting from a stopped clock shows that the menu sets the time scale back to 1.
    fresh.world.clock().setTimeScale(0);
    fresh.world.step();
    EXPECT_EQ(panel.activeSelf(), rewardWaiting);
    EXPECT_EQ(fresh.world.clock().timeScale(), 1.0f);
    EXPECT_EQ(fresh.ads.bannerPosition, ads::AdsPluginScript::BannerPosition::Topright);
    // Opening by hand ignores whether a reward waits: in the first round the panel was still
    // closed.
    freshMenu.OpenDailyReward();
    EXPECT_TRUE(panel.activeSelf());
  }
}

TEST_F(MainMenu, PlayRunsTheTransitionToTheNextPanel) {
  world.step();
  menu.PlayButton();
  EXPECT_TRUE(loading.activeSelf());
  EXPECT_EQ(ads.adCounter, 1);  // the interstitial, asked for over the running transition
  EXPECT_EQ(plays("click"), 1u);
  gametest::advance(world, 0.5);
  EXPECT_GT(bar.value(), 0.0f);
  EXPECT_LT(bar.value(), 100.0f);
  // 0.5 + 0.55 = 1.05 s, just past the transition's one second.
  gametest::advance(world, 0.55);
  EXPECT_EQ(bar.value(), 100.0f);
  EXPECT_EQ(menu.loadingPercentageText->text, " 100 %");
  EXPECT_TRUE(next.activeSelf());
  EXPECT_FALSE(menuPanel.activeSelf());
  EXPECT_FALSE(loading.activeSelf());

  // The bar is not reset: a second transition from it shows no movement.
  menuPanel.setActive(true);
  // This is the transition alone, with its target panel passed in; PlayButton adds the sound and
  // the ad around it.
  menu.DoLoadingAnimation(&daily);
  world.step();
  EXPECT_EQ(bar.value(), 100.0f);
  gametest::advance(world, 1.0);
  EXPECT_TRUE(daily.activeSelf());
  EXPECT_EQ(plays("click"), 1u);  // no sound, no ad
  EXPECT_EQ(ads.adCounter, 1);
}

// The key is read as held and not as newly pressed. Closing the dialog with NoButton is therefore
// undone by the next step, until the key is released before the button is used.
TEST_F(MainMenu, HeldBackKeyKeepsTheExitDialogOpen) {
  world.step();
  world.input().setBackKey(true);
  gametest::steps(world, 3);
  EXPECT_TRUE(exit.activeSelf());
  EXPECT_EQ(plays("click"), 3u);  // once a frame while held
  menu.NoButton();
  world.step();
  EXPECT_TRUE(exit.activeSelf());  // still held
  world.input().setBackKey(false);
  menu.NoButton();
  world.step();
  EXPECT_FALSE(exit.activeSelf());
  menu.YesButton();
  EXPECT_TRUE(world.app().quitRequested());
}

TEST_F(MainMenu, PrivacyAndLinks) {
  // The menu has no privacy panel of its own here; the dialog it opens is the one the fixture gave
  // to the ad service.
  menu.OpenPrivacyPolicy();
  EXPECT_TRUE(privacy.activeSelf());
  menu.OpenURL("https://example.org/more");
  EXPECT_EQ(world.app().openedUrls(), std::vector<std::string>{"https://example.org/more"});
  EXPECT_EQ(plays("click"), 0u);  // the sound player has not started yet
}

}  // namespace
}  // namespace frontend
