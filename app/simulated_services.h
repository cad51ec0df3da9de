#pragma once

#include "platform/services/ad_network_setup.h"
#include "platform/services/anonymous_sign_in.h"
#include "platform/services/reachability.h"
#include "platform/services/remote_config.h"
#include "platform/services/services_core.h"

namespace engine {
class World;
}

namespace mechshift {

class Args;

// What the set-up verbs fill: the set-up of the world's simulated services, or scratch ones
// when a script is checked before it runs.
struct ServiceSetUps {
  platform::Reachability::SetUp& reachability;
  platform::RemoteConfigService::SetUp& remote;
  platform::ServicesCore::SetUp& core;
  platform::AnonymousSignIn::SetUp& signIn;
  platform::SimulatedAdNetworks::SetUp& ads;
};
[[nodiscard]] ServiceSetUps setUpsOf(engine::World& world);

// The verbs `network`, `remote` and `ads`: each reads its command's arguments in full and
// fills the set-up; throws ScriptError for bad ones.
void setUpNetwork(const ServiceSetUps& setUps, Args& args);
void setUpRemote(const ServiceSetUps& setUps, Args& args);
void setUpAds(const ServiceSetUps& setUps, Args& args);
// NET and FORMAT words: first, second, third; banner, interstitial, rewarded, appopen.
[[nodiscard]] platform::AdNetwork readNetwork(Args& args);
[[nodiscard]] platform::AdFormat readFormat(Args& args);

}  // namespace mechshift
