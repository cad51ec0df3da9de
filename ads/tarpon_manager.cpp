/*
 * Starts the second network's SDK and passes load, show and hide requests on to it. Waking copies
 * the unit ids and subscribes to the SDK's start-up event; when that event comes, each format gets
 * its handlers, then its banner or first load. From there the event handlers keep the interstitial
 * and rewarded units filled, reloading after a dismissal or on the retry timer. Whether one of
 * those two can be shown is asked of the SDK each time, so this class holds only the ids, the
 * retry counters and a few flags.
 */
#include "ads/tarpon_manager.h"

#include "ads/ads_plugin_script.h"
#include "ads/mediation_setting.h"
#include "ads/retry_rule.h"

namespace ads {

// The operation names LoadInterstitial and LoadRewardedAd are also the strings the failure
// handlers hand to invoke, so they have to change together. The key is registered as a secret
// field, in keeping with the rule that it is never shown.
void TarponManager::reflect(engine::Reflect<TarponManager>& r) {
  r.field("InterstitialAdUnitId", &TarponManager::InterstitialAdUnitId)
      .field("RewardedAdUnitId", &TarponManager::RewardedAdUnitId)
      .field("BannerAdUnitId", &TarponManager::BannerAdUnitId)
      .secretField("tarponSdkKey", &TarponManager::tarponSdkKey)
      .field("interstitialRetryAttempt", &TarponManager::interstitialRetryAttempt)
      .field("rewardedRetryAttempt", &TarponManager::rewardedRetryAttempt)
      .field("bannerLoaded", &TarponManager::bannerLoaded)
      .op("LoadInterstitial", &TarponManager::LoadInterstitial)
      .op("LoadRewardedAd", &TarponManager::LoadRewardedAd)
      .op("ShowInterstitial", &TarponManager::ShowInterstitial)
      .op("ShowRewardedAd", &TarponManager::ShowRewardedAd)
      .op("ShowBanner", &TarponManager::ShowBanner)
      .op("HideBanner", &TarponManager::HideBanner)
      .op("IntializeTarpon", &TarponManager::IntializeTarpon);
}

platform::TarponNetwork& TarponManager::sdk() const {
  return world().service<platform::TarponNetwork>();
}

void TarponManager::log(std::string text) {
  world().log().info(std::move(text));
}

// The key defaults to the build's own copy unless the scene gives one.
void TarponManager::wake() {
  // Loads and shows use these copies, while isReady and requestBanner read the ids from the
  // settings each time. The two must stay equal, or readiness would be asked about one unit and
  // another one shown.
  const MedaitionSetting& settings = MedaitionSetting::of(world());
  InterstitialAdUnitId = settings.tarponIntertestialID;
  RewardedAdUnitId = settings.tarponRewardedID;
  BannerAdUnitId = settings.tarponBannerId;
  if (tarponSdkKey.empty()) tarponSdkKey = settings.tarponSdkKey;
  IntializeTarpon();
}

// Subscribed once however often it runs, so each format's handlers are too.
void TarponManager::IntializeTarpon() {
  sdk().initialized.remove(this, &TarponManager::OnSdkInitializedEvent);
  sdk().initialized.add(this, &TarponManager::OnSdkInitializedEvent);
  // The subscription and the key both come before initialize, so the start-up event finds its
  // listener and the SDK has its key even if initialize does its work at once.
  sdk().setSdkKey(tarponSdkKey);
  sdk().initialize();
}

// Nothing is requested before this event. Each of the three calls adds its handlers before its
// first request, so the result of that request can't slip by unheard.
void TarponManager::OnSdkInitializedEvent() {
  log("TARPON SDK Initialized");
  InitializeBannerAds();
  InitializeInterstitialAds();
  InitializeRewardedAds();
}

void TarponManager::InitializeBannerAds() {
  auto& banners = sdk().banners;
  banners.loaded.add(this, &TarponManager::OnBannerAdLoadedEvent);
  banners.loadFailed.add(this, &TarponManager::OnBannerAdFailedEvent);
  banners.clicked.add(this, &TarponManager::OnBannerAdClickedEvent);
  banners.revenuePaid.add(this, &TarponManager::OnBannerAdRevenuePaidEvent);
  // Top centre is only the starting place; requestBanner moves the banner later.
  sdk().createBanner(BannerAdUnitId, platform::AdPosition::TopCenter);
  bannerLoaded = true;
}

void TarponManager::InitializeInterstitialAds() {
  auto& interstitials = sdk().interstitials;
  interstitials.loaded.add(this, &TarponManager::OnInterstitialLoadedEvent);
  interstitials.loadFailed.add(this, &TarponManager::OnInterstitialFailedEvent);
  interstitials.displayFailed.add(this, &TarponManager::InterstitialFailedToDisplayEvent);
  interstitials.hidden.add(this, &TarponManager::OnInterstitialDismissedEvent);
  interstitials.revenuePaid.add(this, &TarponManager::OnInterstitialRevenuePaidEvent);
  LoadInterstitial();
}

void TarponManager::InitializeRewardedAds() {
  auto& rewarded = sdk().rewardedAds;
  rewarded.loaded.add(this, &TarponManager::OnRewardedAdLoadedEvent);
  rewarded.loadFailed.add(this, &TarponManager::OnRewardedAdFailedEvent);
  rewarded.displayFailed.add(this, &TarponManager::OnRewardedAdFailedToDisplayEvent);
  rewarded.displayed.add(this, &TarponManager::OnRewardedAdDisplayedEvent);
  rewarded.clicked.add(this, &TarponManager::OnRewardedAdClickedEvent);
  rewarded.hidden.add(this, &TarponManager::OnRewardedAdDismissedEvent);
  rewarded.receivedReward.add(this, &TarponManager::OnRewardedAdReceivedRewardEvent);
  rewarded.revenuePaid.add(this, &TarponManager::OnRewardedAdRevenuePaidEvent);
  LoadRewardedAd();
}

// --- operations

void TarponManager::LoadInterstitial() {
  sdk().loadInterstitial(InterstitialAdUnitId);
}

void TarponManager::LoadRewardedAd() {
  sdk().loadRewardedAd(RewardedAdUnitId);
}

// When nothing is ready this call shows nothing and only asks for a load; the ad does not appear
// by itself once loaded, so the caller has to ask again.
void TarponManager::ShowInterstitial() {
  if (sdk().isInterstitialReady(InterstitialAdUnitId)) {
    log("In Show Interstital");
    sdk().showInterstitial(InterstitialAdUnitId);
  } else {
    LoadInterstitial();
  }
}

// Does nothing when no video is ready; getting the next one is left to the dismissal and failure
// handlers.
void TarponManager::ShowRewardedAd() {
  if (sdk().isRewardedAdReady(RewardedAdUnitId)) sdk().showRewardedAd(RewardedAdUnitId);
}

void TarponManager::ShowBanner() {
  sdk().showBanner(BannerAdUnitId);
}

void TarponManager::HideBanner() {
  sdk().hideBanner(BannerAdUnitId);
}

}  // namespace ads
