/*
 * Loads and shows the third network's interstitial, with this component as the listener for both.
 * The placement comes from the GrouperAds root, and without a root nothing is asked of the SDK. A
 * new load is requested right after each show and again when the show completes. The loaded flag
 * follows the callbacks, but GrouperAds::isReady asks the SDK instead of reading it.
 */
#include "ads/grouper_interstitial.h"

#include "ads/grouper_ads.h"

namespace ads {

void GrouperInterstitial::reflect(engine::Reflect<GrouperInterstitial>& r) {
  r.field("ads", &GrouperInterstitial::ads)
      .field("interstitialLoded", &GrouperInterstitial::interstitialLoded)
      .op("LoadInterstitial", &GrouperInterstitial::LoadInterstitial)
      .op("ShowInterstitial", &GrouperInterstitial::ShowInterstitial);
}

GrouperAds* GrouperInterstitial::resolvedAds() {
  // The result is kept in the field, so the search through the scenes runs only while the
  // reference is empty.
  if (!ads) ads = world().findFirst<GrouperAds>();
  return ads.get();
}

void GrouperInterstitial::LoadInterstitial() {
  GrouperAds* root = resolvedAds();
  if (root == nullptr) return;
  world().log().info("Loading Ad: " + root->InterstilialPlacementId);
  world().service<platform::GrouperNetwork>().load(root->InterstilialPlacementId, *this);
}

void GrouperInterstitial::ShowInterstitial() {
  GrouperAds* root = resolvedAds();
  if (root == nullptr) return;
  world().log().info("Showing Ad: " + root->InterstilialPlacementId);
  world().service<platform::GrouperNetwork>().show(root->InterstilialPlacementId, *this);
  // Does not wait for the show to end, so a show that fails has already had its following load
  // requested; that is why OnGrouperAdsShowFailure can stay empty.
  LoadInterstitial();
}

void GrouperInterstitial::OnGrouperAdsAdLoaded(const std::string& /*placement*/) {
  interstitialLoded = true;
  world().log().info("Grouper Ads Inint loaded.......");
}

void GrouperInterstitial::OnGrouperAdsFailedToLoad(const std::string& placement,
                                                   platform::GrouperLoadError error,
                                                   const std::string& message) {
  // No retry from here, unlike the rewarded component, which schedules one.
  interstitialLoded = false;
  world().log().info("Error loading Ad Unit: " + placement + " - " + platform::nameOf(error) +
                     " - " + message);
}

void GrouperInterstitial::OnGrouperAdsShowFailure(const std::string& /*placement*/,
                                                  platform::GrouperShowError /*error*/,
                                                  const std::string& /*message*/) {}

void GrouperInterstitial::OnGrouperAdsShowStart(const std::string& /*placement*/) {}

void GrouperInterstitial::OnGrouperAdsShowClick(const std::string& /*placement*/) {}

void GrouperInterstitial::OnGrouperAdsShowComplete(const std::string& /*placement*/,
                                                   platform::GrouperShowCompletion /*completion*/) {
  // Cleared before the load: should the load report success at once, clearing afterwards would
  // wipe out the true it had just set.
  interstitialLoded = false;
  LoadInterstitial();
}

}  // namespace ads
