// The first network's banners: one banner view at a time, loaded hidden; the facade shows it.
#include "ads/marlin.h"
#include "ads/marlin_units.h"
#include "ads/mediation_setting.h"

namespace ads {

namespace {

platform::AdPosition positionOf(Marlin::BannerType type) {
  using P = platform::AdPosition;
  switch (type) {
    case Marlin::BannerType::topCenter:
      return P::TopCenter;
    case Marlin::BannerType::topLeft:
      return P::TopLeft;
    case Marlin::BannerType::topRight:
      return P::TopRight;
    case Marlin::BannerType::bottomCenter:
      return P::BottomCenter;
    case Marlin::BannerType::bottomLeft:
      return P::BottomLeft;
    case Marlin::BannerType::bottomRight:
      return P::BottomRight;
  }
  // Reached only by a value outside the enumerators, such as a number cast to BannerType; the
  // switch has no default.
  return P::TopCenter;
}

}  // namespace

void Marlin::requestBanner(BannerType type) {
  // The old view is destroyed before its pointer is replaced, which keeps to one banner view at a
  // time.
  if (bannerView) bannerView->destroy();
  const std::string& id = unitAt(MedaitionSetting::of(world()).marlinBannerAdId, bannerIndex);
  // Remembered so that RequestBannerAgain, which takes no argument, retries at the same position.
  bannerType = type;
  if (type == BannerType::topLeft) log("Banner Ad Grouper id = " + id);
  bannerView =
      network().createBannerView(id, platform::MarlinAdSize::standardBanner(), positionOf(type));
  // The events are attached before load, so an early result still finds its handler. Each handler
  // runs a frame later, after this method has returned.
  relay(bannerView->loaded, &Marlin::onBannerLoaded);
  relay(bannerView->failedToLoad, &Marlin::onBannerFailedToLoad);
  relay(bannerView->opening, &Marlin::onBannerOpening);
  relay(bannerView->closed, &Marlin::onBannerClosed);
  log("**************Baner Loaded*************");
  bannerView->load(CreateAdRequest());
  // A new banner stays hidden until ShowBanner, including one that a retry loaded after an earlier
  // banner was on show.
  bannerView->hide();
}

void Marlin::requestBanner(platform::AdPosition position) {
  using B = BannerType;
  for (B type :
       {B::topCenter, B::topLeft, B::topRight, B::bottomCenter, B::bottomLeft, B::bottomRight}) {
    // Searching through positionOf keeps the mapping in one place. A position that none of the six
    // types maps to requests nothing, and the current banner stays.
    if (positionOf(type) == position) return requestBanner(type);
  }
}

void Marlin::hideBanner() {
  HideBanner();
}

void Marlin::RequestBannerAgain() {
  if (bannerView) bannerView->destroy();
  // After a failure the next unit is tried, for example index 2 of three goes back to 0. After a
  // success the index stays where it is.
  if (!bannerLoaded) {
    bannerIndex = nextUnit(MedaitionSetting::of(world()).marlinBannerAdId, bannerIndex);
  }
  requestBanner(bannerType);
}

void Marlin::ShowBanner() {
  if (bannerView) bannerView->show();
}

void Marlin::HideBanner() {
  // The view is kept, not destroyed, so ShowBanner can bring it back without a new load.
  if (bannerView) bannerView->hide();
}

void Marlin::onBannerLoaded() {
  // A success starts the retry count afresh, so the next run of failures begins again at the first
  // delay.
  bannerFailedCounter = 0;
  bannerLoaded = true;
  log("HandleAdLoaded event received");
}

// At the limit no further retry is scheduled and nothing else changes.
void Marlin::onBannerFailedToLoad(platform::MarlinAdError error) {
  (void)retryLater(bannerFailedCounter, "RequestBannerAgain");
  // RequestBannerAgain reads this flag when the scheduled retry runs, and moves to the next unit
  // because it is false.
  bannerLoaded = false;
  log("HandleFailedToReceiveAd event received with message: " + error.message);
}

void Marlin::onBannerOpening() {
  log("HandleAdOpened event received");
}

void Marlin::onBannerClosed() {
  log("HandleAdClosed event received");
}

}  // namespace ads
