/*
 * Turns calls by unit id into load, holds and present requests on the shared SimulatedNetwork
 * base, and its callbacks into events on the channel of that format. Full-screen ads keep no state
 * here, so readiness is asked of the base each time. Banners do keep state: banners_ has one
 * record per unit, with loaded and shown flags that may be set in either order, and a banner is on
 * screen only while both are true. A show is counted at the step that completes the pair.
 */
#include "platform/services/tarpon_network.h"

namespace platform {

namespace {
// Present reports a failure as one flag: true means there was no ad to show, false that showing it
// failed.
TarponNetwork::ErrorCode failureOf(bool nothingLoaded) {
  return nothingLoaded ? TarponNetwork::ErrorCode::AdNotReady
                       : TarponNetwork::ErrorCode::DisplayFailed;
}
}  // namespace

const char* TarponNetwork::nameOf(ErrorCode code) {
  switch (code) {
    case ErrorCode::NoFill:
      return "NoFill";
    case ErrorCode::AdNotReady:
      return "AdNotReady";
    case ErrorCode::DisplayFailed:
      return "DisplayFailed";
  }
  return "Unknown";
}

void TarponNetwork::initialize() {
  // A failed start raises no event, so listeners of initialized hear of success only.
  startUp([this](bool ok) {
    if (ok) initialized.raise();
  });
}

void TarponNetwork::loadInterstitial(const std::string& unitId) {
  // The id is captured by value, so the callback does not depend on the caller's string still
  // existing.
  load(AdFormat::Interstitial, unitId, kSdk, [this, unitId](bool filled) {
    filled ? interstitials.loaded.raise(unitId)
           : interstitials.loadFailed.raise(unitId, ErrorCode::NoFill);
  });
}

bool TarponNetwork::isInterstitialReady(const std::string& unitId) const {
  return holds(AdFormat::Interstitial, unitId, kSdk);
}

void TarponNetwork::showInterstitial(const std::string& unitId) {
  present(AdFormat::Interstitial, unitId, kSdk,
          {[this, unitId](bool nothingLoaded) {
             interstitials.displayFailed.raise(unitId, failureOf(nothingLoaded));
           },
           [this, unitId] { interstitials.revenuePaid.raise(unitId); },
           [this, unitId](AdOutcome) { interstitials.hidden.raise(unitId); }});
}

void TarponNetwork::loadRewardedAd(const std::string& unitId) {
  load(AdFormat::Rewarded, unitId, kSdk, [this, unitId](bool filled) {
    filled ? rewardedAds.loaded.raise(unitId)
           : rewardedAds.loadFailed.raise(unitId, ErrorCode::NoFill);
  });
}

bool TarponNetwork::isRewardedAdReady(const std::string& unitId) const {
  return holds(AdFormat::Rewarded, unitId, kSdk);
}

void TarponNetwork::showRewardedAd(const std::string& unitId) {
  present(AdFormat::Rewarded, unitId, kSdk,
          {[this, unitId](bool nothingLoaded) {
             rewardedAds.displayFailed.raise(unitId, failureOf(nothingLoaded));
           },
           [this, unitId] {
             rewardedAds.displayed.raise(unitId);
             rewardedAds.revenuePaid.raise(unitId);
           },
           [this, unitId](AdOutcome o) {
             // Only a completed ad pays the reward, and it comes before hidden, so a listener that
             // resumes the game on hidden already has it.
             if (o == AdOutcome::Complete) rewardedAds.receivedReward.raise(unitId, {"reward", 1});
             rewardedAds.hidden.raise(unitId);
           }});
}

// A banner loads as it is created, and shows once it is both loaded and shown.
void TarponNetwork::createBanner(const std::string& unitId, AdPosition position) {
  // Creating a unit again resets its record: it must load and be shown anew.
  banners_[unitId] = Banner{position, false, false};
  lastBanner_ = unitId;
  load(AdFormat::Banner, unitId, kSdk, [this, unitId](bool filled) {
    Banner& banner = banners_[unitId];
    if (!filled) return banners.loadFailed.raise(unitId, ErrorCode::NoFill);
    banner.loaded = true;
    // Counts here when showBanner came before the fill. Counting precedes the loaded event because
    // a listener may call showBanner, which counts for itself; the other order would count that
    // show twice.
    countBannerIfOnScreen(banner, false);
    banners.loaded.raise(unitId);
  });
}

void TarponNetwork::updateBannerPosition(const std::string& unitId, AdPosition position) {
  auto it = banners_.find(unitId);
  if (it != banners_.end()) it->second.position = position;
}

void TarponNetwork::showBanner(const std::string& unitId) {
  // Counted before the lookup, so a request for a unit that was never created counts too.
  countRequest(AdFormat::Banner);
  auto it = banners_.find(unitId);
  if (it == banners_.end()) return;
  // Showing a banner already on screen gives true here and adds no show; after hideBanner it gives
  // false, so showing it again counts once more.
  const bool wasOnScreen = it->second.shown && it->second.loaded;
  it->second.shown = true;
  countBannerIfOnScreen(it->second, wasOnScreen);
}

void TarponNetwork::hideBanner(const std::string& unitId) {
  auto it = banners_.find(unitId);
  if (it != banners_.end()) it->second.shown = false;
}

std::optional<AdPosition> TarponNetwork::bannerPosition(const std::string& unitId) const {
  auto it = banners_.find(unitId);
  return it == banners_.end() ? std::nullopt : std::optional<AdPosition>(it->second.position);
}

bool TarponNetwork::isBannerShown(const std::string& unitId) const {
  auto it = banners_.find(unitId);
  return it != banners_.end() && it->second.shown && it->second.loaded;
}

void TarponNetwork::countBannerIfOnScreen(const Banner& banner, bool wasOnScreen) {
  if (!wasOnScreen && banner.shown && banner.loaded) countShow(AdFormat::Banner);
}

std::optional<BannerState> TarponNetwork::banner() const {
  // Reports the unit created last, even if an earlier one is on screen; before the first
  // createBanner the map is empty and the result is none.
  auto it = banners_.find(lastBanner_);
  if (it == banners_.end()) return std::nullopt;
  return BannerState{it->second.position, it->second.shown && it->second.loaded};
}

}  // namespace platform
