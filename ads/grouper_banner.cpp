/*
 * Shows the third network's banner from a sequence that first waits for the SDK.
 */
#include "ads/grouper_banner.h"

#include "ads/ads_plugin_script.h"
#include "ads/banner_positions.h"
#include "platform/services/grouper_network.h"

namespace ads {

void GrouperBanner::reflect(engine::Reflect<GrouperBanner>& r) {
  r.field("placementId", &GrouperBanner::placementId).op("ShowBanner", &GrouperBanner::ShowBanner);
}

void GrouperBanner::ShowBanner() {
  // Each call starts a sequence of its own, so several calls made before the SDK is ready each
  // show the banner afterwards.
  startSequence(ShowBannerWhenReady());
}

engine::Sequence GrouperBanner::ShowBannerWhenReady() {
  auto& sdk = world().service<platform::GrouperNetwork>();
  while (!sdk.isInitialized()) co_await engine::waitGameSeconds(3);
  sdk.showBanner(placementId);
  // Read after the wait, so a position requested meanwhile is the one used.
  if (const AdsPluginScript* service = AdsPluginScript::Instance(world())) {
    sdk.setBannerPosition(screenPositionOf(service->bannerPosition));
  }
}

}  // namespace ads
