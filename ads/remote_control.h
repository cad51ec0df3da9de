#pragma once

#include <memory>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "platform/services/answer.h"
#include "platform/services/remote_config.h"

namespace ads {

// Holds the ads switch and, per kind of ad, each network's priority (0 first, 1 second, 2
// last). Once per run, three seconds after it starts, it signs in to the remote
// configuration service, fetches the remote values and copies them into its fields. The
// facade reads the fields at each request; nothing caches them elsewhere.
class RemoteControl final : public engine::Component {
  MECHSHIFT_TYPE(RemoteControl);

 public:
  bool adsEnabled = false;
  int grouperInitIndex = 0;  // "Init" stands for interstitial
  int grouperRewardedIndex = 0;
  int grouperBannerindex = 0;
  int marlinInitIndex = 0;
  int marlinRewardedIndex = 0;
  int marlinBannerIndex = 0;
  int tarponInitIndex = 0;
  int tarponRewardedIndex = 0;
  int tarponbannerIndex = 0;

  // The attribute records sent with the fetch; both stay empty.
  struct userAttributes : platform::FetchAttributes {};
  struct appAttributes : platform::FetchAttributes {};

  // The fetch sequence; nobody waits for it, and a failed step ends it silently.
  void GetValues();
  // Services start-up and sign-in; the answer says whether both succeeded.
  std::shared_ptr<platform::Answer> InitializeRemoteConfigAsync();
  void ApplyRemoteSettings(platform::RemoteConfigService::FetchResponse response);
  void GetServerPlacementInfoResponse();

 protected:
  void start() override;

 private:
  engine::Sequence getValues();
  engine::Sequence initializeRemoteConfig(std::shared_ptr<platform::Answer> done);
};

}  // namespace ads
