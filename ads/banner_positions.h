#pragma once

#include "ads/ads_plugin_script.h"
#include "platform/services/ad_network_setup.h"

namespace ads {

// Where the networks' SDKs put a banner for the service's banner position.
[[nodiscard]] platform::AdPosition screenPositionOf(AdsPluginScript::BannerPosition position);

}  // namespace ads
