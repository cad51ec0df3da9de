/*
 * Runs three simulated ad networks through starting up, loading and showing, and checks which
 * callbacks arrive, in which order and after how many frames. The networks are services of one
 * world; SimulatedAdNetworks holds the outcome and delay set for each and the counts of loads and
 * shows. A test changes those settings where it needs to, calls a network, steps frames and
 * compares the lines its callbacks wrote.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "platform/services/grouper_network.h"
#include "platform/services/marlin_network.h"
#include "platform/services/tarpon_network.h"
#include "tests/platform/platform_world.h"

namespace platform {
namespace {

using testing::ElementsAre;

// Frames of 0.1 s: start-ups end after one, loads after five, shows after ten.
struct AdNetworksTest : testing::Test {
  engine::World world{platformContent()};
  SimulatedAdNetworks& networks = world.service<SimulatedAdNetworks>();
  std::vector<std::string> heard;
  void SetUp() override { world.clock().setFrameSeconds(0.1); }
  void frames(int n) { steps(world, n); }
  AdCounts counts(AdNetwork n, AdFormat f) { return networks.countsOf(n, f); }
};

TEST_F(AdNetworksTest, AUnitHoldsOneLoadedAdWhichAShowUsesUp) {
  auto& tarpon = world.service<TarponNetwork>();
  tarpon.interstitials.displayFailed.add([&](std::string unit, TarponNetwork::ErrorCode code) {
    heard.push_back(unit + " " + TarponNetwork::nameOf(code));
  });
  tarpon.interstitials.hidden.add([&](std::string unit) { heard.push_back(unit + " hidden"); });
  tarpon.loadInterstitial("u");
  // The second load does not stack up another ad: after one show the unit is empty, though both
  // requests are counted.
  tarpon.loadInterstitial("u");
  tarpon.loadInterstitial("");  // no account has an empty id
  frames(5);
  EXPECT_TRUE(tarpon.isInterstitialReady("u"));
  EXPECT_FALSE(tarpon.isInterstitialReady("v"));
  EXPECT_FALSE(tarpon.isInterstitialReady(""));
  tarpon.showInterstitial("u");
  EXPECT_FALSE(tarpon.isInterstitialReady("u"));
  // The ad was used up as the first show began, so this one fails within a frame while the first
  // still runs; the first hides ten frames after it began.
  tarpon.showInterstitial("u");
  frames(1);
  EXPECT_THAT(heard, ElementsAre("u AdNotReady"));
  frames(10);
  EXPECT_THAT(heard, ElementsAre("u AdNotReady", "u hidden"));
  EXPECT_EQ(counts(AdNetwork::Second, AdFormat::Interstitial).loads, 3);
  EXPECT_EQ(counts(AdNetwork::Second, AdFormat::Interstitial).shows, 1);
}

TEST_F(AdNetworksTest, ShowOutcomesFollowTheSetUp) {
  auto& tarpon = world.service<TarponNetwork>();
  tarpon.rewardedAds.receivedReward.add(
      [&](std::string, TarponNetwork::Reward) { heard.push_back("reward"); });
  tarpon.rewardedAds.hidden.add([&](std::string) { heard.push_back("hidden"); });
  tarpon.rewardedAds.displayFailed.add(
      [&](std::string, TarponNetwork::ErrorCode c) { heard.push_back(TarponNetwork::nameOf(c)); });
  const struct {
    AdOutcome outcome;
    std::vector<std::string> heard;
    int64_t shows;
  } cases[] = {{AdOutcome::Complete, {"reward", "hidden"}, 1},
               {AdOutcome::Skip, {"hidden"}, 1},
               {AdOutcome::Fail, {"DisplayFailed"}, 0}};
  for (const auto& c : cases) {
    heard.clear();
    // The show ends 0.3 s after it starts, about the third frame; the test looks after two frames
    // and after four, so rounding of the summed frame times cannot upset it.
    networks.of(AdNetwork::Second).show[AdFormat::Rewarded] = {c.outcome, 0.3};
    // The counter runs on through the cases, so each compares the growth: a skipped show counts, a
    // failed one does not.
    const int64_t before = counts(AdNetwork::Second, AdFormat::Rewarded).shows;
    tarpon.loadRewardedAd("r");
    frames(5);
    tarpon.showRewardedAd("r");
    frames(2);
    EXPECT_TRUE(heard.empty());
    frames(2);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(counts(AdNetwork::Second, AdFormat::Rewarded).shows - before, c.shows);
  }
}

// The first network raises its events as they happen; a listener moves its work on to the
// next frame through the event executor.
TEST_F(AdNetworksTest, TheFirstNetworksExecutorRunsWorkInTheNextFrame) {
  auto& marlin = world.service<MarlinNetwork>();
  auto rewarded = marlin.createRewarded("r");
  rewarded->loaded.add([&] {
    heard.push_back("loaded");
    // Queued from inside the callback, so it does not run in the same frame: loaded arrives in
    // frame 5 and the work in frame 6.
    marlin.runOnMainThread(
        [&] { heard.push_back("work " + std::to_string(world.clock().frameCount())); });
  });
  rewarded->load(MarlinAdRequest{{{"npa", "1"}}});
  EXPECT_EQ(marlin.lastRequest()->extras.at("npa"), "1");
  frames(5);
  EXPECT_THAT(heard, ElementsAre("loaded"));
  EXPECT_TRUE(rewarded->isLoaded());
  frames(1);
  EXPECT_THAT(heard, ElementsAre("loaded", "work 6"));
}

TEST_F(AdNetworksTest, ADroppedOrDestroyedAdHearsNothingMore) {
  auto& marlin = world.service<MarlinNetwork>();
  auto dropped = marlin.createInterstitial("i");
  auto destroyed = marlin.createInterstitial("j");
  dropped->loaded.add([&] { heard.push_back("dropped"); });
  destroyed->loaded.add([&] { heard.push_back("destroyed"); });
  dropped->load({});
  destroyed->load({});
  // Both ads go away while their loads are pending, one by losing its handle and one by destroy()
  // with the handle kept; six frames outlast the five a load takes.
  dropped.reset();
  destroyed->destroy();
  frames(6);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(destroyed->isLoaded());
}

// A banner is counted as shown when it is on screen: shown and loaded.
TEST_F(AdNetworksTest, BannersCountAShowWhenTheyAreOnScreen) {
  auto& marlin = world.service<MarlinNetwork>();
  auto banner = marlin.createBannerView("b", MarlinAdSize::standardBanner(), AdPosition::TopLeft);
  banner->load({});
  // Shown before it has loaded, so nothing is on screen yet; the show is counted once the load has
  // ended, by the fifth frame.
  banner->show();
  EXPECT_EQ(counts(AdNetwork::First, AdFormat::Banner).shows, 0);
  frames(5);
  EXPECT_EQ(counts(AdNetwork::First, AdFormat::Banner).shows, 1);
  // Showing a visible banner adds nothing; hiding and showing it again adds one, which makes 2.
  banner->show();
  banner->hide();
  banner->show();
  EXPECT_EQ(counts(AdNetwork::First, AdFormat::Banner).shows, 2);

  auto& tarpon = world.service<TarponNetwork>();
  tarpon.createBanner("t", AdPosition::TopCenter);
  tarpon.updateBannerPosition("t", AdPosition::BottomRight);
  EXPECT_EQ(tarpon.bannerPosition("t"), AdPosition::BottomRight);
  tarpon.showBanner("t");
  frames(5);
  EXPECT_TRUE(tarpon.isBannerShown("t"));
  EXPECT_EQ(counts(AdNetwork::Second, AdFormat::Banner).shows, 1);
}

TEST_F(AdNetworksTest, StartUpsEndAsTheSetUpSays) {
  networks.of(AdNetwork::Third).init = {AdOutcome::Fail, 0.2};
  // Each network has its own start-up setting; the first keeps its default here and so still ends
  // after one frame.
  networks.of(AdNetwork::Second).init = {AdOutcome::Never, 0};
  auto& tarpon = world.service<TarponNetwork>();
  auto& marlin = world.service<MarlinNetwork>();
  tarpon.initialized.add([&] { heard.push_back("tarpon"); });
  tarpon.initialize();
  marlin.initialize([&](const MarlinNetwork::AdapterStates& states) {
    heard.push_back(states.at("marlin") == MarlinNetwork::AdapterState::Ready ? "marlin" : "no");
  });
  frames(1);
  EXPECT_THAT(heard, ElementsAre("marlin"));
  EXPECT_TRUE(marlin.isInitialized());
  frames(100);
  EXPECT_FALSE(tarpon.isInitialized());
  // Loads are answered whether or not the start-up ended.
  tarpon.loadRewardedAd("r");
  frames(5);
  EXPECT_TRUE(tarpon.isRewardedAdReady("r"));
}

// Turns grouper callbacks into lines of text, so a test can check their kind and order together.
// Being a component, it goes when its scene object is destroyed, which lets a test remove a
// listener the network still owes an answer. Clicks write nothing, and failed loads and shows keep
// only the placement and the error's name.
class Listener final : public engine::Component,
                       public GrouperInitListener,
                       public GrouperLoadListener,
                       public GrouperShowListener {
  MECHSHIFT_TYPE(Listener) {}

 public:
  std::vector<std::string> heard;
  void OnInitializationComplete() override { heard.push_back("started"); }
  void OnInitializationFailed(GrouperInitError e, const std::string& m) override {
    heard.push_back(std::string(nameOf(e)) + " " + m);
  }
  void OnGrouperAdsAdLoaded(const std::string& p) override { heard.push_back("loaded " + p); }
  void OnGrouperAdsFailedToLoad(const std::string& p, GrouperLoadError e,
                                const std::string&) override {
    heard.push_back(p + " " + nameOf(e));
  }
  void OnGrouperAdsShowFailure(const std::string& p, GrouperShowError e,
                               const std::string&) override {
    heard.push_back(p + " " + nameOf(e));
  }
  void OnGrouperAdsShowStart(const std::string& p) override { heard.push_back("start " + p); }
  void OnGrouperAdsShowClick(const std::string&) override {}
  void OnGrouperAdsShowComplete(const std::string& p, GrouperShowCompletion c) override {
    heard.push_back(p + (c == GrouperShowCompletion::Completed ? " completed" : " skipped"));
  }
};

TEST_F(AdNetworksTest, TheThirdNetworkServesPlacementsItKnowsAndCallsLiveListenersOnly) {
  auto& grouper = world.service<GrouperNetwork>();
  Listener& listener = world.createObject("L").add<Listener>();
  Listener& gone = world.createObject("Gone").add<Listener>();
  grouper.initialize("1234567", false, listener);
  grouper.initialize("7654321", false, gone);
  grouper.load("Rewarded_Android", listener);
  // An unknown placement is refused before the start-up has ended, which is why its line comes
  // first below.
  grouper.load("Nowhere", listener);
  grouper.load("Rewarded_Android", gone);
  // Destroyed while a start-up and a load still have to answer it; the network must drop those
  // calls rather than reach a listener that is gone.
  world.destroy(gone.sceneObject());
  frames(5);
  EXPECT_EQ(grouper.gameId(), "1234567");
  EXPECT_THAT(listener.heard,
              ElementsAre("Nowhere UNKNOWN_PLACEMENT", "started", "loaded Rewarded_Android"));
  grouper.show("Rewarded_Android", listener);
  // The first show took the loaded ad, so this one gets NOT_READY; that line falls between the
  // start and the completion of the first.
  grouper.show("Rewarded_Android", listener);
  frames(10);
  EXPECT_THAT(listener.heard,
              ElementsAre("Nowhere UNKNOWN_PLACEMENT", "started", "loaded Rewarded_Android",
                          "start Rewarded_Android", "Rewarded_Android NOT_READY",
                          "Rewarded_Android completed"));
}

}  // namespace
}  // namespace platform
