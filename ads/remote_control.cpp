/*
 * Fetches the ad switch and the priorities of the networks, and stores them in fields that the
 * adapters' priority methods can read. start schedules GetValues, whose sequence initializes the
 * services and signs in when the network is reachable, then subscribes and fetches. The answer
 * arrives in ApplyRemoteSettings, which copies remote values, sets a fixed order for defaults, or
 * leaves the fields alone for a cached answer.
 */
#include "ads/remote_control.h"

#include <fmt/format.h>

#include "platform/services/anonymous_sign_in.h"
#include "platform/services/reachability.h"
#include "platform/services/services_core.h"

namespace ads {

using Origin = platform::RemoteConfigService::Origin;

void RemoteControl::reflect(engine::Reflect<RemoteControl>& r) {
  r.field("adsEnabled", &RemoteControl::adsEnabled)
      .field("grouperInitIndex", &RemoteControl::grouperInitIndex)
      .field("grouperRewardedIndex", &RemoteControl::grouperRewardedIndex)
      .field("grouperBannerindex", &RemoteControl::grouperBannerindex)
      .field("marlinInitIndex", &RemoteControl::marlinInitIndex)
      .field("marlinRewardedIndex", &RemoteControl::marlinRewardedIndex)
      .field("marlinBannerIndex", &RemoteControl::marlinBannerIndex)
      .field("tarponInitIndex", &RemoteControl::tarponInitIndex)
      .field("tarponRewardedIndex", &RemoteControl::tarponRewardedIndex)
      .field("tarponbannerIndex", &RemoteControl::tarponbannerIndex)
      .op("GetValues", &RemoteControl::GetValues)
      .op("GetServerPlacementInfoResponse", &RemoteControl::GetServerPlacementInfoResponse);
}

void RemoteControl::start() {
  // The text must match the op name registered in reflect.
  invoke("GetValues", engine::gameSeconds(3));
}

void RemoteControl::GetValues() {
  startSequence(getValues());
}

engine::Sequence RemoteControl::getValues() {
  // When unreachable, initialization and sign-in are skipped but the fetch still runs. When
  // reachable, a failure of either ends the sequence without a fetch, and the fields keep their
  // values.
  if (world().service<platform::Reachability>().isReachable()) {
    if (!co_await platform::answerOf(InitializeRemoteConfigAsync())) co_return;
  }
  auto& config = world().service<platform::RemoteConfigService>();
  // Subscribed before the fetch starts so that its answer finds the handler.
  config.fetchCompleted.add(this, &RemoteControl::ApplyRemoteSettings);
  config.setCustomUserId("some-user-id");
  config.setEnvironmentId("an-env-id");
  config.fetchConfigs(userAttributes{}, appAttributes{});
}

std::shared_ptr<platform::Answer> RemoteControl::InitializeRemoteConfigAsync() {
  // Shared ownership lets the answer live as long as either the sequence that gives it or the one
  // that awaits it.
  auto done = std::make_shared<platform::Answer>();
  startSequence(initializeRemoteConfig(done));
  return done;
}

engine::Sequence RemoteControl::initializeRemoteConfig(std::shared_ptr<platform::Answer> done) {
  bool ok = co_await platform::answerOf(world().service<platform::ServicesCore>().initialize());
  auto& signIn = world().service<platform::AnonymousSignIn>();
  // Sign-in is tried only after a successful initialization. A player already signed in leaves ok
  // true without another request.
  if (ok && !signIn.isSignedIn()) ok = co_await platform::answerOf(signIn.signInAnonymously());
  // Given on failure as well as success, because getValues is suspended until an answer comes.
  done->give(ok);
}

void RemoteControl::ApplyRemoteSettings(platform::RemoteConfigService::FetchResponse response) {
  switch (response.origin) {
    case Origin::Remote:
      GetServerPlacementInfoResponse();
      break;
    case Origin::Default:
      // Defaults switch ads off, yet still give interstitials and rewarded videos a full order,
      // with 0, 1 and 2 each used once as networkOrder requires.
      adsEnabled = false;
      marlinInitIndex = 0;
      tarponInitIndex = 1;
      grouperInitIndex = 2;
      marlinRewardedIndex = 0;
      tarponRewardedIndex = 1;
      grouperRewardedIndex = 2;
      break;
    case Origin::Cached:
      break;
  }
}

void RemoteControl::GetServerPlacementInfoResponse() {
  const auto& config = world().service<platform::RemoteConfigService>().appConfig();
  // The key strings, with their mixed upper and lower case, have to match the remote configuration
  // exactly.
  grouperInitIndex = config.getInt("GrouperAds_init_priority");
  tarponInitIndex = config.getInt("Tarpon_init_priority");
  marlinInitIndex = config.getInt("Marlin_init_priority");
  grouperRewardedIndex = config.getInt("grouper_rewarded_priority");
  tarponRewardedIndex = config.getInt("Tarpon_rewarded_priority");
  marlinRewardedIndex = config.getInt("Marlin_rewarded_priority");
  adsEnabled = config.getBool("Ads_enabled");
  grouperBannerindex = config.getInt("grouper_banner_priority");
  marlinBannerIndex = config.getInt("marlin_banner_priority");
  tarponbannerIndex = config.getInt("Tarpon_banner_priority");
  world().log().info(fmt::format("INIT Index grouper{0} = /n marlin = {1} /n tarpon ={2} ",
                                 grouperInitIndex, marlinInitIndex, tarponInitIndex));
}

}  // namespace ads
