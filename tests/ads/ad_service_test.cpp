/*
 * Tests the ad service scene against simulated ad networks, and the reading of the mediation
 * settings. Where the scene is used, the store gets a consent answer, the scene is loaded, the
 * world is stepped, and then what the networks or the log received is compared. The settings tests
 * need no scene: they ask a world for its settings and look at the values and the log.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "ads/ads_plugin_script.h"
#include "ads/grouper_rewarded.h"
#include "ads/mediation_setting.h"
#include "ads/remote_control.h"
#include "engine/core/modules.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "platform/services/grouper_network.h"
#include "platform/services/marlin_network.h"
#include "platform/services/tarpon_network.h"

namespace ads {
namespace {

namespace fs = std::filesystem;

// The game's own ad service scene, on a store that has seen the consent dialog already.
struct AdServiceTest : testing::Test {
  engine::World world{config()};
  static engine::WorldConfig config() {
    engine::WorldConfig c;
    c.modules = engine::linkedModules();
    return c;
  }
  void start(int consent) {
    // The store is filled before the load because the service reads the answer at its start.
    world.store().setInt("GDPRShown", 1);
    world.store().setInt("consent", consent);
    world.scenes().load("Ads");
  }
  void advance(double seconds) {
    for (double t = 0; t < seconds; t += world.clock().frameSeconds()) world.step();
  }
  AdsPluginScript& service() { return *world.findFirst<AdsPluginScript>(); }
  const MedaitionSetting& ids() { return MedaitionSetting::of(world); }
};

// Requests are personalised only for a player who accepted at an earlier start.
TEST_F(AdServiceTest, TheConsentExtraFollowsTheAnswerReadAtStart) {
  const struct {
    int consent;
    const char* npa;
  } cases[] = {{1, "0"}, {0, "1"}};
  for (const auto& c : cases) {
    // Each case gets a world of its own, since a second load in the same world would find a store
    // and networks already used.
    engine::World fresh{config()};
    fresh.store().setInt("GDPRShown", 1);
    fresh.store().setInt("consent", c.consent);
    fresh.scenes().load("Ads");
    fresh.step();
    const auto& request = fresh.service<platform::MarlinNetwork>().lastRequest();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->extras.at("npa"), c.npa) << c.consent;
  }
}

TEST_F(AdServiceTest, BannerRequestsMoveTheSecondNetworksBannerAndTheThirdsWhenShown) {
  start(0);
  advance(1);
  auto& tarpon = world.service<platform::TarponNetwork>();
  auto& grouper = world.service<platform::GrouperNetwork>();
  EXPECT_EQ(tarpon.bannerPosition(ids().tarponBannerId), platform::AdPosition::TopCenter);
  service().RequestBannerBottomLeft();
  EXPECT_EQ(tarpon.bannerPosition(ids().tarponBannerId), platform::AdPosition::BottomLeft);

  // A smaller index puts a network earlier in the order; here grouper comes first, so the request
  // moves its banner.
  RemoteControl& remote = *world.findFirst<RemoteControl>();
  remote.grouperBannerindex = 0;
  remote.marlinBannerIndex = 1;
  remote.tarponbannerIndex = 2;
  service().RequestBannerTopRight();
  EXPECT_EQ(grouper.bannerPosition(), platform::AdPosition::TopRight);
  // Behind the first network in the order it is not shown, so it does not move.
  remote.grouperBannerindex = 2;
  remote.marlinBannerIndex = 0;
  service().RequestBannerBottom();
  // Still at the place of the earlier request, while the tarpon banner moves although its index
  // stayed at 2.
  EXPECT_EQ(grouper.bannerPosition(), platform::AdPosition::TopRight);
  EXPECT_EQ(tarpon.bannerPosition(ids().tarponBannerId), platform::AdPosition::BottomCenter);
}

TEST_F(AdServiceTest, TheSecondNetworksKeyReachesItsSdkButNeverTheLog) {
  start(1);
  advance(5);
  EXPECT_TRUE(world.service<platform::TarponNetwork>().sdkKeyIs(ids().tarponSdkKey));
  // An empty key would be found in whatever was logged, so the check below means something only
  // with a non-empty one.
  ASSERT_FALSE(ids().tarponSdkKey.empty());
  EXPECT_FALSE(world.log().contains(ids().tarponSdkKey));
  EXPECT_TRUE(world.log().contains("TARPON SDK Initialized"));
}

// A rewarded component left without its root in the scene asks for nothing.
TEST_F(AdServiceTest, ARewardedComponentWithoutItsRootDoesNothing) {
  GrouperRewarded& rewarded = world.createObject("Lone").add<GrouperRewarded>();
  rewarded.LoadRewardedAd();
  rewarded.ShowRewardedAd();
  advance(1);
  // Loads are counted after a second of steps, so a request sent a few frames late would show too.
  EXPECT_EQ(world.service<platform::SimulatedAdNetworks>()
                .countsOf(platform::AdNetwork::Third, platform::AdFormat::Rewarded)
                .loads,
            0);
}

// A settings file of the wrong form is reported once, naming the file and the key but never
// the value; the networks then get empty ids.
TEST(MediationSettings, ABadFileIsReportedAndLeavesEmptyIds) {
  const fs::path dir = fs::temp_directory_path() / "mediation_settings_test";
  fs::create_directories(dir / "settings");
  std::ifstream in(std::string(MECHSHIFT_CONTENT_DIR) + "/settings/mediation.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string key = "placeholder-tarpon-sdk-key_";
  // Shortens the key and so breaks its length rule. If the text were not in the file, replace
  // would throw out_of_range, so the test cannot go on with an unedited copy.
  text.replace(text.find(key), key.size(), "short-");
  std::ofstream(dir / "settings" / "mediation.json") << text;
  engine::WorldConfig config;
  config.contentDir = dir.string();
  engine::World world(config);
  const MedaitionSetting& settings = MedaitionSetting::of(world);
  (void)MedaitionSetting::of(world);
  fs::remove_all(dir);
  // The settings were asked for twice above, so a single line shows that the report is not
  // repeated.
  ASSERT_EQ(world.log().lines().size(), 1u);
  EXPECT_EQ(world.log().lines()[0].text,
            (dir / "settings" / "mediation.json").string() +
                ": /tarponSdkKey: expected 86 letters, digits, \"_\" or \"-\"");
  // The banner ids are empty too, although only the tarpon key was changed: one wrong value costs
  // more than its own entry.
  EXPECT_EQ(settings.marlinBannerAdId, std::vector<std::string>(3));
  EXPECT_EQ(settings.tarponSdkKey, "");
}

TEST(MediationSettings, TheBundledIdsHaveTheirForms) {
  engine::World world;
  const MedaitionSetting& s = MedaitionSetting::of(world);
  EXPECT_EQ(s.marlinAppId.size(), 38u);
  for (const auto* ids : {&s.marlinAppOpenAdId, &s.marlinBannerAdId, &s.marlinIntertetitalAdId}) {
    ASSERT_EQ(ids->size(), 3u);
    EXPECT_NE((*ids)[0], (*ids)[1]);
    EXPECT_NE((*ids)[1], (*ids)[2]);
    EXPECT_EQ((*ids)[0].size(), 38u);
  }
  // Unlike the ids above, the three rewarded entries are one id repeated.
  EXPECT_EQ(s.marlinRewardedAdId, std::vector<std::string>(3, s.marlinRewardedAdId[0]));
  EXPECT_EQ(s.tarponSdkKey.size(), 86u);
  EXPECT_EQ(s.grouperAdsAndroidID.size(), 7u);
  EXPECT_TRUE(world.log().lines().empty());
}

}  // namespace
}  // namespace ads
