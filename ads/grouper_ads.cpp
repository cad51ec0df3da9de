/*
 * Starts the third network's SDK and passes the service's requests on to the three format
 * components. start takes the game id from the mediation settings and initialises with this object
 * as the listener. OnInitializationComplete then asks for the first rewarded and interstitial
 * loads and the banner. A format whose component is not wired is skipped without a word.
 */
#include "ads/grouper_ads.h"

#include "ads/grouper_banner.h"
#include "ads/grouper_interstitial.h"
#include "ads/grouper_rewarded.h"
#include "ads/mediation_setting.h"

namespace ads {

namespace {
const char* flagText(bool flag) {
  return flag ? "True" : "False";
}
}  // namespace

void GrouperAds::reflect(engine::Reflect<GrouperAds>& r) {
  r.field("RewardedADs", &GrouperAds::RewardedADs)
      .field("InterstitialAds", &GrouperAds::InterstitialAds)
      .field("bannerAds", &GrouperAds::bannerAds)
      .field("gameId", &GrouperAds::gameId)
      .field("InterstilialPlacementId", &GrouperAds::InterstilialPlacementId)
      .field("RewardPlacementId", &GrouperAds::RewardPlacementId)
      .op("IntializeGrouperAds", &GrouperAds::IntializeGrouperAds)
      .op("ShowInterstitial", &GrouperAds::ShowInterstitial)
      .op("ShowRewarded", &GrouperAds::ShowRewarded)
      .op("OnInitializationComplete", &GrouperAds::OnInitializationComplete);
}

void GrouperAds::start() {
  gameId = MedaitionSetting::of(world()).grouperAdsAndroidID;
  IntializeGrouperAds();
}

// The completion handler runs once right after the initialise call and again when the SDK
// reports that it is done.
void GrouperAds::IntializeGrouperAds() {
  auto& sdk = world().service<platform::GrouperNetwork>();
  // A supported platform initialises on each call, even when the SDK is already up. The second
  // branch is reached only on an unsupported one, and there just while the SDK is not initialised.
  if (sdk.isSupported()) {
    sdk.initialize(gameId, false, *this);
    world().log().info(std::string("Congrates isSupport work to initialize grouper ads") +
                       flagText(sdk.isInitialized()));
    OnInitializationComplete();
  } else if (!sdk.isInitialized()) {
    sdk.initialize(gameId, false, *this);
    world().log().info(std::string("Congrates isInitialized work to initialize grouper ads ") +
                       flagText(sdk.isInitialized()));
    OnInitializationComplete();
  }
}

// Must bear being run more than once for one start, so each step here is a request that can be
// repeated. The banner may be asked for before the SDK is ready, as its own sequence waits for
// that.
void GrouperAds::OnInitializationComplete() {
  if (RewardedADs) RewardedADs->LoadRewardedAd();
  if (InterstitialAds) InterstitialAds->LoadInterstitial();
  if (bannerAds) bannerAds->ShowBanner();
}

void GrouperAds::OnInitializationFailed(platform::GrouperInitError error,
                                        const std::string& message) {
  // A failure is only logged; nothing here tries the initialisation again.
  world().log().info("Grouper Ads Initialization Failed: " + std::string(platform::nameOf(error)) +
                     " - " + message);
}

bool GrouperAds::ShowInterstitial() {
  if (InterstitialAds) InterstitialAds->ShowInterstitial();
  // True even when no component is wired, so it says nothing about whether an ad appeared.
  return true;
}

bool GrouperAds::ShowRewarded() {
  if (RewardedADs) RewardedADs->ShowRewardedAd();
  return true;
}

}  // namespace ads
