#include <gtest/gtest.h>

#include "ads/ads_plugin_script.h"
#include "ads/remote_control.h"
#include "engine/core/modules.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "platform/services/ad_network_setup.h"
#include "tests/ads/fourth_network/fourth_network.h"

namespace ads {
namespace {

using adstest::FourthNetwork;
using platform::AdFormat;
using platform::AdNetwork;

// The game's ad service with a fourth network on its object, before any network has loaded
// anything: the three of the game have nothing ready.
struct FourthNetworkTest : testing::Test {
  engine::World world{[] {
    engine::WorldConfig c;
    c.modules = engine::linkedModules();
    return c;
  }()};
  AdsPluginScript* service = nullptr;
  FourthNetwork* fourth = nullptr;
  RemoteControl* remote = nullptr;

  void SetUp() override {
    world.store().setInt("GDPRShown", 1);
    world.scenes().load("Ads");
    service = world.findFirst<AdsPluginScript>();
    remote = world.findFirst<RemoteControl>();
    ASSERT_NE(service, nullptr);
    ASSERT_NE(remote, nullptr);
    fourth = &service->sceneObject().add<FourthNetwork>();
    world.step();            // the service starts and finds the four
    service->adCounter = 1;  // past the app-open turn
  }
  int64_t shownByTheGamesNetworks(AdFormat format) {
    auto& simulated = world.service<platform::SimulatedAdNetworks>();
    int64_t shows = 0;
    for (AdNetwork n : {AdNetwork::First, AdNetwork::Second, AdNetwork::Third})
      shows += simulated.countsOf(n, format).shows;
    return shows;
  }
};

TEST_F(FourthNetworkTest, ItShowsWhenItIsFirstInOrderOrTheOnlyOneReady) {
  const struct {
    int place;
    const char* why;
  } cases[] = {{0, "first in order"}, {3, "last, the others have nothing ready"}};
  for (const auto& c : cases) {
    fourth->priorities = {c.place, c.place, c.place};
    remote->marlinInitIndex = c.place == 0 ? 1 : 0;
    remote->tarponInitIndex = 2;
    remote->grouperInitIndex = c.place == 0 ? 3 : 1;
    fourth->ready = {true, true, true};
    fourth->shown.clear();
    service->ShowInterstitial();
    EXPECT_EQ(fourth->shown, std::vector{AdKind::Interstitial}) << c.why;
  }
  EXPECT_EQ(shownByTheGamesNetworks(AdFormat::Interstitial), 0);
}

// Four networks, priorities 0 to 3; two claiming one place name no order, which the log says
// with every network's name and place.
TEST_F(FourthNetworkTest, PrioritiesThatNameNoOrderShowNothingAndAreLogged) {
  fourth->priorities = {0, 0, 0};
  fourth->ready = {true, true, true};
  service->ShowRewardedAd();
  EXPECT_TRUE(fourth->shown.empty());
  // Its object's own components come before its children's.
  EXPECT_TRUE(world.log().contains(
      "the remote priorities name no order of the ad networks: Marlin 0, Fourth 0, Tarpon 1, "
      "Grouper 2"));
}

TEST_F(FourthNetworkTest, LoadsAndBannersReachEveryNetwork) {
  service->RequestInterstitial();
  service->CreateAndLoadRewardedAd();
  EXPECT_EQ(fourth->loads, (std::vector{AdKind::Interstitial, AdKind::Rewarded}));
  service->RequestBannerTopLeft();
  EXPECT_EQ(fourth->bannerAt, platform::AdPosition::TopLeft);
  service->HideBanner();
  EXPECT_TRUE(fourth->bannerHidden);
}

}  // namespace
}  // namespace ads
