// The ad service as its callers see it, while no network has anything to show.
#include <gtest/gtest.h>

#include "ads/ads_plugin_script.h"
#include "engine/core/modules.h"
#include "engine/core/world.h"

namespace ads {
namespace {

using engine::World;

// The text AdsPluginScript::Instance logs when it finds no service; the tests count it to tell how
// many lookups came up empty.
constexpr const char* kAbsent = "Cannot Find Object with AdsPlugin Attached.............";

World adsWorld() {
  engine::WorldConfig config;
  config.modules = engine::linkedModules();
  return World(config);
}

// Steps whole frames until the real clock reaches the target. The 1e-9 slack keeps rounding in the
// summed frame times from costing one extra frame, which would upset the popup timings below.
void runFor(World& world, double seconds) {
  const double until = world.clock().realTime() + seconds;
  while (world.clock().realTime() + 1e-9 < until) world.step();
}

TEST(AdServiceInstance, AbsentIsNullWithTheLogLineOnEveryCall) {
  World world = adsWorld();
  EXPECT_EQ(AdsPluginScript::Instance(world), nullptr);
  EXPECT_EQ(AdsPluginScript::Instance(world), nullptr);
  // Two failed lookups leave two lines: the absence is not remembered, and the line is not limited
  // to the first call.
  EXPECT_EQ(world.log().count(kAbsent), 2u);
}

TEST(AdServiceInstance, SearchesTheLoadedScenesStoresWhatItFindsAndForgetsItOnceDestroyed) {
  World world = adsWorld();
  engine::SceneObject& holder = world.createObject("AdService");
  holder.setActive(false);  // never woke, so nothing is stored yet
  AdsPluginScript& service = holder.add<AdsPluginScript>();
  // The stored instance is still empty here, so the next lookup can only succeed by searching the
  // scenes, inactive objects included.
  EXPECT_FALSE(world.statics<AdsPluginScript::Statics>().instance);
  EXPECT_EQ(AdsPluginScript::Instance(world), &service);
  EXPECT_EQ(world.statics<AdsPluginScript::Statics>().instance.get(), &service);
  world.destroy(holder);
  // No frame runs between destroy and this lookup, so the stored instance has to stop counting at
  // once.
  EXPECT_EQ(AdsPluginScript::Instance(world), nullptr);
  // Only the last lookup logged; the two facts together show that a successful one adds no line.
  EXPECT_EQ(world.log().count(kAbsent), 1u);
}

TEST(AdServiceInterstitials, TheFirstOfEveryFourRequestsOffersTheAppOpenAd) {
  // The argument is the number of requests made before this one, so the turns fall at 0, 4 and 8.
  const bool expected[] = {true, false, false, false, true, false, false, false, true};
  for (int before = 0; before < 9; ++before) EXPECT_EQ(offersAppOpenAd(before), expected[before]);
  World world = adsWorld();
  AdsPluginScript& service = world.createObject("AdService").add<AdsPluginScript>();
  for (int call = 0; call < 5; ++call) service.ShowInterstitial();
  // The counter goes up on each call even though nothing could be shown, and it runs on past four
  // instead of wrapping.
  EXPECT_EQ(service.adCounter, 5);
}

TEST(AdServiceRewarded, NothingAvailableShowsThePopupFor25SecondsEachCallSchedulingItsOwnHide) {
  World world = adsWorld();
  AdsPluginScript& service = world.createObject("AdService").add<AdsPluginScript>();
  engine::SceneObject& popup = world.createObject("Popup");
  popup.setActive(false);
  service.rewardedNoAvailablePopup = &popup;

  service.ShowRewardedAd();
  EXPECT_TRUE(popup.activeSelf());
  EXPECT_EQ(world.log().count("Rewarded ad is not ready yet"), 1u);
  runFor(world, 1.0);
  service.ShowRewardedAd();  // within the 2.5 s: stays shown, another hide is scheduled
  EXPECT_TRUE(popup.activeSelf());
  EXPECT_EQ(world.log().count("Rewarded ad is not ready yet"), 2u);
  // 1.0 + 1.45 = 2.45 s after the first call, just short of its hide at 2.5 s; the next 0.1 s
  // crosses it.
  runFor(world, 1.45);
  EXPECT_TRUE(popup.activeSelf());
  runFor(world, 0.1);  // the first hide, at its own time
  EXPECT_FALSE(popup.activeSelf());
  // Shown again by hand so that the second hide has something to do: it is due 3.5 s after the
  // first call, and the run below ends at about 3.55 s.
  popup.setActive(true);
  runFor(world, 1.0);  // the second hide, 2.5 s after the second call
  EXPECT_FALSE(popup.activeSelf());
}

}  // namespace
}  // namespace ads
