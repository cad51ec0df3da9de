// The first network's app-open ad: usable for four hours after it loaded.
#include <fmt/format.h>

#include "ads/ads_plugin_script.h"
#include "ads/marlin.h"
#include "ads/marlin_units.h"
#include "ads/mediation_setting.h"

namespace ads {

namespace {
constexpr double kAppOpenLifetimeHours = 4.0;
}

void Marlin::LoadAd() {
  const platform::MarlinAdRequest request;  // plain: no consent extra
  // The index is wrapped into the list, so an index of 3 with three ids picks the first one.
  AD_UNIT_ID = unitAt(MedaitionSetting::of(world()).marlinAppOpenAdId, appOpenIndex);
  log("App Open Ad Grouper id = " + AD_UNIT_ID);
  const AdsPluginScript* service = AdsPluginScript::Instance(world());
  const auto orientation =
      service ? service->screenOrientation : engine::ScreenOrientation::Portrait;
  network().loadAppOpenAd(AD_UNIT_ID, orientation, request,
                          [self = engine::Ref<Marlin>(this)](auto loaded, auto error) {
                            // The component may be destroyed while the load is under way; the weak
                            // test then drops the result.
                            if (Marlin* m = self.get()) m->onAppOpenLoaded(loaded, error);
                          });
}

// The load's completion runs as the SDK delivers it, without the event executor.
void Marlin::onAppOpenLoaded(std::shared_ptr<platform::MarlinAppOpenAd> loaded,
                             std::optional<platform::MarlinAdError> error) {
  if (!error) {
    // The ad and its load time are stored together because IsAdAvailable works out the age from
    // both. On a failed load neither is touched, so an earlier ad stays usable until it expires.
    ad = std::move(loaded);
    loadTime = world().clock().universalTimePrecise();
    return;
  }
  log(fmt::format("Failed to load the ad. (reason: {0})", error->message));
  if (appOpenStopped) return;
  retryOrStop(appOpenFailedToLoadCounter, "LoadAppOpenAgain", appOpenStopped,
              "Appopen is not available Right Now");
}

bool Marlin::IsAdAvailable() const {
  if (!ad) return false;
  // The clock counts seconds. An ad loaded 12600 seconds ago gives 3.5 hours and is available; at
  // 14400 seconds the result is 4.0, which is no longer below the limit.
  const double hours = (world().clock().universalTimePrecise() - loadTime) / 3600.0;
  return hours < kAppOpenLifetimeHours;
}

void Marlin::LoadAppOpenAgain() {
  // The index moves on when there is no usable ad, so a failed unit gives way to the next one.
  // While an older ad is still usable, the same unit is tried again.
  if (!IsAdAvailable()) {
    appOpenIndex = nextUnit(MedaitionSetting::of(world()).marlinAppOpenAdId, appOpenIndex);
  }
  LoadAd();
}

void Marlin::ShowAdIfAvailable() {
  // The availability test comes first because it also guards against a null ad, which the lines
  // below dereference.
  if (!IsAdAvailable() || isShowingAd) return;
  // The handlers are attached before show so that the first events of the presentation are not
  // missed.
  relay(ad->dismissed, &Marlin::onAppOpenDismissed);
  relay(ad->failedToPresent, &Marlin::onAppOpenFailedToPresent);
  relay(ad->presented, &Marlin::onAppOpenPresented);
  relay(ad->impressionRecorded, &Marlin::onAppOpenImpression);
  relay(ad->paid, &Marlin::onAppOpenPaid);
  ad->show();
}

void Marlin::onAppOpenDismissed() {
  log("Closed app open ad");
  // Dropping the ad before loading makes IsAdAvailable false in the meantime. If this load fails,
  // LoadAppOpenAgain therefore moves on to the next unit.
  ad = nullptr;
  isShowingAd = false;
  LoadAd();
}

void Marlin::onAppOpenFailedToPresent(platform::MarlinAdError error) {
  log(fmt::format("Failed to present the ad (reason: {0})", error.message));
  ad = nullptr;
  LoadAd();
}

void Marlin::onAppOpenPresented() {
  log("Displayed app open ad");
  // Set when the SDK reports the presentation, not when show is called; until the dismissal clears
  // it, ShowAdIfAvailable does nothing.
  isShowingAd = true;
}

void Marlin::onAppOpenImpression() {
  log("Recorded ad impression");
}

void Marlin::onAppOpenPaid(platform::MarlinAdValue value) {
  log(fmt::format("Received paid event. (currency: {0}, value: {1}", value.currencyCode,
                  value.value));
}

}  // namespace ads
