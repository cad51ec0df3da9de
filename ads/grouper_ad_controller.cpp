/*
 * Starts the third network's SDK by itself and shows ads by the id in the mediation settings,
 * apart from the ad service's routing. start fetches the id before initialising, because both the
 * initialise and the load calls use it.
 */
#include "ads/grouper_ad_controller.h"

#include "ads/mediation_setting.h"
#include "platform/services/grouper_network.h"

namespace ads {

void GrouperAdController::reflect(engine::Reflect<GrouperAdController>& r) {
  r.field("grouperAdsID", &GrouperAdController::grouperAdsID)
      .op("initializeGrouperAds", &GrouperAdController::initializeGrouperAds)
      .op("ShowGrouperAds", &GrouperAdController::ShowGrouperAds)
      .op("AdCallbackhandler", &GrouperAdController::AdCallbackhandler)
      .op("RewardedAdReward", &GrouperAdController::RewardedAdReward);
}

void GrouperAdController::start() {
  grouperAdsID = MedaitionSetting::of(world()).grouperAdsAndroidID;
  initializeGrouperAds();
}

void GrouperAdController::initializeGrouperAds() {
  auto& sdk = world().service<platform::GrouperNetwork>();
  // Makes repeated calls cheap: once the SDK is initialised this does nothing, which lets
  // ShowGrouperAds call it each time.
  if (sdk.isSupported() && !sdk.isInitialized()) {
    sdk.initialize(grouperAdsID);
    sdk.load(grouperAdsID);
  }
}

bool GrouperAdController::ShowGrouperAds() {
  initializeGrouperAds();
  auto& sdk = world().service<platform::GrouperNetwork>();
  // The call above may only have begun the initialisation; then this reports false and the caller
  // has to ask again later.
  if (!sdk.isSupported() || !sdk.isInitialized()) return false;
  sdk.show("");
  // Asks for the next ad straight after the show, without waiting for its outcome.
  sdk.load(grouperAdsID);
  return true;
}

void GrouperAdController::AdCallbackhandler(ShowResult result) {
  // Each outcome only writes a log line; no reward is raised from here.
  switch (result) {
    case ShowResult::Failed:
      world().log().info("I swear this has never happened to me before");
      break;
    case ShowResult::Skipped:
      world().log().info("Ad skipped. Son, I am dissapointed in you");
      break;
    case ShowResult::Finished:
      world().log().info("Ad Finished. Rewarding player...");
      break;
  }
}

}  // namespace ads
