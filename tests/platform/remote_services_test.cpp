/*
 * Runs the sign-in, core and remote config services on a world whose clock is fixed at 0.05 s a
 * frame, so their delayed answers arrive on a known frame. Each test starts a request, checks that
 * nothing has come after three frames, or goes straight to the fourth, and then reads the result.
 * Set-up fields on the services decide what the answer will be.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "platform/services/anonymous_sign_in.h"
#include "platform/services/remote_config.h"
#include "platform/services/services_core.h"
#include "tests/platform/platform_world.h"

namespace platform {
namespace {

struct RemoteServicesTest : testing::Test {
  engine::World world{platformContent()};
  // Real time passed when a frame length of 0.05 s has run n frames.
  void frames(int n) { steps(world, n); }
  // At 0.05 s a frame, the delay of 0.2 s ends on the fourth frame; other frame lengths would
  // break the frame counts below.
  void SetUp() override { world.clock().setFrameSeconds(0.05); }
};

TEST_F(RemoteServicesTest, CoreAndSignInAnswerAfterTwoTenthsOfASecond) {
  auto& core = world.service<ServicesCore>();
  auto& signIn = world.service<AnonymousSignIn>();
  auto started = core.initialize();
  auto signedIn = signIn.signInAnonymously();
  // Three frames make 0.15 s, still short of the delay.
  frames(3);
  EXPECT_FALSE(started->given());
  EXPECT_FALSE(signIn.isSignedIn());
  frames(1);
  EXPECT_TRUE(started->given() && started->succeeded());
  EXPECT_TRUE(core.isInitialized());
  EXPECT_TRUE(signedIn->succeeded());
  EXPECT_TRUE(signIn.isSignedIn());

  // Set before the request, so that this answer is a refusal: it is still given, but without
  // success.
  signIn.setUp.fails = true;
  auto refused = signIn.signInAnonymously();
  frames(4);
  EXPECT_TRUE(refused->given());
  EXPECT_FALSE(refused->succeeded());
}

TEST_F(RemoteServicesTest, AFetchDeliversWhatTheOriginSays) {
  auto& remote = world.service<RemoteConfigService>();
  remote.setUp.values = {{"Lives", int64_t{3}}, {"Ads_enabled", true}};
  std::vector<RemoteConfigService::Origin> delivered;
  remote.fetchCompleted.add(
      [&](RemoteConfigService::FetchResponse r) { delivered.push_back(r.origin); });
  const struct {
    RemoteConfigService::Origin origin;
    int lives;
  } cases[] = {{RemoteConfigService::Origin::Remote, 3},
               {RemoteConfigService::Origin::Cached, 3},
               {RemoteConfigService::Origin::Default, 9}};
  for (const auto& c : cases) {
    remote.setUp.origin = c.origin;
    remote.fetchConfigs({}, {});
    frames(3);
    // The index of the case equals the number of earlier fetches, so this shows that the current
    // one has not been delivered yet.
    EXPECT_EQ(delivered.size(), static_cast<size_t>(&c - cases));
    frames(1);
    ASSERT_EQ(delivered.back(), c.origin);
    // The values still hold Lives = 3 in the last case, but a Default origin leaves them out, so
    // the caller's fallback 9 is read.
    EXPECT_EQ(remote.appConfig().getInt("Lives", 9), c.lives);
  }
}

// Values of the wrong kind are bad input from outside: the fallback, and a line naming the key.
TEST_F(RemoteServicesTest, ValuesOfTheWrongKindReadAsTheFallbackWithAWarning) {
  auto& remote = world.service<RemoteConfigService>();
  // 1 << 40 is 1099511627776, a whole number but too large for the 32 bits getInt returns.
  remote.setUp.values = {{"flag", int64_t{1}}, {"count", true}, {"huge", int64_t{1} << 40}};
  remote.fetchConfigs({}, {});
  frames(4);
  const auto& config = remote.appConfig();
  EXPECT_EQ(config.getBool("flag", false), false);
  EXPECT_EQ(config.getInt("count", 4), 4);
  EXPECT_EQ(config.getInt("huge", 0), 0);
  EXPECT_EQ(config.getInt("Count", 5), 5);  // keys match exactly, without a warning
  EXPECT_TRUE(world.log().contains("\"flag\" holds 1, not true or false; read as false"));
  EXPECT_TRUE(world.log().contains("\"count\" holds true, not a whole number of 32 bits"));
  EXPECT_TRUE(world.log().contains("\"huge\" holds 1099511627776, not a whole number"));
  // Three bad values give three lines; a fourth would mean that the unknown key "Count" was logged
  // as well.
  EXPECT_EQ(world.log().lines().size(), 3u);
}

}  // namespace
}  // namespace platform
