/*
 * Registers the ad component types with the engine, the service, two network adapters and the
 * remote settings in one call and the grouper types in another.
 */
#include "ads/ads_plugin_script.h"
#include "ads/grouper_ad_controller.h"
#include "ads/grouper_ads.h"
#include "ads/grouper_banner.h"
#include "ads/grouper_interstitial.h"
#include "ads/grouper_rewarded.h"
#include "ads/marlin.h"
#include "ads/remote_control.h"
#include "ads/tarpon_manager.h"
#include "engine/core/modules.h"

namespace ads {

void registerModule(engine::Modules& modules) {
  modules.types<AdsPluginScript, Marlin, TarponManager, RemoteControl>();
  modules.types<GrouperAds, GrouperInterstitial, GrouperRewarded, GrouperBanner,
                GrouperAdController>();
}

}  // namespace ads
