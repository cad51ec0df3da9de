/*
 * Implements the ad objects of the first network as thin handles on the network's stock of fills.
 * Each ad takes a holder number when it is made and passes it with its format and unit to load,
 * check, show or release its fill; the ad itself keeps no loaded flag. Outcomes come back through
 * callbacks that become events or, for an app-open load, a completion. Ads must be owned by a
 * shared_ptr: a load holds its ad weakly, while a full-screen show holds it strongly until the
 * show is over.
 */
#include "platform/services/marlin_ads.h"

#include "platform/services/marlin_network.h"

namespace platform {

namespace {

const MarlinAdError kNoFill{"No ad was available to fill the request"};
const MarlinAdError kNotReady{"The ad is not ready to be shown"};
const MarlinAdError kDisplayFailed{"The ad failed to show"};

// Gives a show's callbacks a strong reference to their ad. It throws std::bad_weak_ptr when no
// shared_ptr owns the ad.
template <class T>
std::shared_ptr<T> selfOf(T& ad) {
  return std::static_pointer_cast<T>(ad.shared_from_this());
}

}  // namespace

// The holder tells apart ads of the same unit. If ads with holders 1 and 2 both load one unit and
// 2 fills last, the stock names 2 and ad 1 no longer reads as loaded.
MarlinAd::MarlinAd(MarlinNetwork& network, AdFormat format, std::string unitId)
    : network_(network),
      format_(format),
      unitId_(std::move(unitId)),
      holder_(network.newHolder()) {}

// The destroyed check is needed besides the stock: a load still pending at destroy() can put a
// fill there later.
bool MarlinAd::isLoaded() const {
  return !destroyed_ && network_.holds(format_, unitId_, holder_);
}

void MarlinAd::destroy() {
  if (destroyed_) return;
  // Takes away only this ad's own fill; one that another ad has since loaded for the unit stays.
  network_.useUp(format_, unitId_, holder_);
  destroyed_ = true;
  released();
}

void MarlinAd::fill(std::function<void(MarlinAd&, bool)> then) {
  // Weak, so a pending load doesn't keep a dropped ad alive.
  std::weak_ptr<MarlinAd> weak = weak_from_this();
  network_.load(format_, unitId_, holder_, [weak, then = std::move(then)](bool filled) {
    std::shared_ptr<MarlinAd> self = weak.lock();
    if (self && !self->destroyed_) then(*self, filled);
  });
}

void MarlinAd::present(std::function<void(const MarlinAdError&)> failed,
                       std::function<void()> opened, std::function<void(AdOutcome)> ended) {
  network_.present(format_, unitId_, holder_,
                   {[failed = std::move(failed)](bool nothingLoaded) {
                      failed(nothingLoaded ? kNotReady : kDisplayFailed);
                    },
                    std::move(opened), std::move(ended)});
}

void MarlinRequestedAd::load(const MarlinAdRequest& request) {
  network_.noteRequest(format_, request);
  fill([](MarlinAd& ad, bool filled) {
    auto& requested = static_cast<MarlinRequestedAd&>(ad);
    if (!filled) return requested.failedToLoad.raise(kNoFill);
    // Must run before the event. If a loaded listener called show() on a banner first, that show
    // would be counted there and again in filled().
    requested.filled();
    requested.loaded.raise();
  });
}

// --- banner

MarlinBannerView::MarlinBannerView(MarlinNetwork& network, std::string unitId, MarlinAdSize size,
                                   AdPosition position)
    : MarlinRequestedAd(network, AdFormat::Banner, std::move(unitId)),
      size_(size),
      position_(position) {}

// Every call counts as a request, but a show is counted only on reaching the screen. Calling
// show(), filling, then calling show() again gives two requests and one show.
void MarlinBannerView::show() {
  if (isDestroyed()) return;
  network_.countRequest(AdFormat::Banner);
  const bool wasOnScreen = shown_ && isLoaded();
  shown_ = true;
  countIfOnScreen(wasOnScreen);
}

void MarlinBannerView::hide() {
  // The fill stays in stock, so a later show() needs no new load and counts as another show.
  shown_ = false;
}

// A banner is on screen when it is shown and has loaded: counted when it gets there.
void MarlinBannerView::countIfOnScreen(bool wasOnScreen) {
  if (!wasOnScreen && shown_ && isLoaded()) network_.countShow(AdFormat::Banner);
}

// --- interstitial

MarlinInterstitialAd::MarlinInterstitialAd(MarlinNetwork& network, std::string unitId)
    : MarlinRequestedAd(network, AdFormat::Interstitial, std::move(unitId)) {}

void MarlinInterstitialAd::show() {
  // Keeps the ad alive until closed is raised, even if the game drops it meanwhile.
  auto self = selfOf(*this);
  present([](const MarlinAdError&) {}, [self] { self->opening.raise(); },
          [self](AdOutcome) { self->closed.raise(); });
}

// --- rewarded

MarlinRewardedAd::MarlinRewardedAd(MarlinNetwork& network, std::string unitId)
    : MarlinRequestedAd(network, AdFormat::Rewarded, std::move(unitId)) {}

void MarlinRewardedAd::show() {
  auto self = selfOf(*this);
  present([self](const MarlinAdError& error) { self->failedToShow.raise(error); },
          [self] { self->opening.raise(); },
          [self](AdOutcome o) {
            // A skipped view raises closed alone.
            if (o == AdOutcome::Complete) self->userEarnedReward.raise(MarlinReward{1, "reward"});
            self->closed.raise();
          });
}

// --- app-open

MarlinAppOpenAd::MarlinAppOpenAd(MarlinNetwork& network, std::string unitId)
    : MarlinAd(network, AdFormat::AppOpen, std::move(unitId)) {}

void MarlinAppOpenAd::load(std::function<void(std::optional<MarlinAdError>)> then) {
  fill([then = std::move(then)](MarlinAd&, bool filled) {
    then(filled ? std::nullopt : std::optional<MarlinAdError>(kNoFill));
  });
}

void MarlinAppOpenAd::show() {
  auto self = selfOf(*this);
  present([self](const MarlinAdError& error) { self->failedToPresent.raise(error); },
          [self] {
            self->presented.raise();
            self->impressionRecorded.raise();
            self->paid.raise(MarlinAdValue{"USD", 1000});
          },
          [self](AdOutcome) { self->dismissed.raise(); });
}

}  // namespace platform
