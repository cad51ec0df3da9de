/*
 * Makes the first network's ad objects and records the requests their loads are sent with. The ads
 * call back into the SimulatedNetwork base for fills and shows, so little state is kept here: the
 * request configuration, the last request and a weak link to the newest banner. Callers own the
 * ads they are given.
 */
#include "platform/services/marlin_network.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/world.h"

namespace platform {

void MarlinNetwork::initialize(std::function<void(const AdapterStates&)> completed) {
  startUp([completed = std::move(completed)](bool ok) {
    completed({{"marlin", ok ? AdapterState::Ready : AdapterState::NotReady}});
  });
}

void MarlinNetwork::setRequestConfiguration(RequestConfiguration configuration) {
  configuration_ = std::move(configuration);
}

std::shared_ptr<MarlinBannerView> MarlinNetwork::createBannerView(std::string unitId,
                                                                  MarlinAdSize size,
                                                                  AdPosition position) {
  auto view = std::make_shared<MarlinBannerView>(*this, std::move(unitId), size, position);
  // Weak, so the caller decides how long the view lives. A newer view takes this place, and
  // banner() then no longer reports the older one.
  banner_ = view;
  return view;
}

std::optional<BannerState> MarlinNetwork::banner() const {
  const std::shared_ptr<MarlinBannerView> view = banner_.lock();
  if (!view || view->isDestroyed()) return std::nullopt;
  return BannerState{view->position(), view->isShown() && view->isLoaded()};
}

void MarlinNetwork::noteRequest(AdFormat format, const MarlinAdRequest& request) {
  if (format != AdFormat::AppOpen) lastRequest_ = request;
  // Works on a copy, so lastRequest_ keeps the extras as the caller gave them. The configuration's
  // two keys overwrite extras of the same name; test devices "a" and "b" are noted as "a,b".
  std::map<std::string, std::string> extras = request.extras;
  extras["childDirectedTag"] = configuration_.childDirectedTag;
  extras["testDeviceIds"] = fmt::format("{}", fmt::join(configuration_.testDeviceIds, ","));
  noteExtras(format, std::move(extras));
}

std::shared_ptr<MarlinInterstitialAd> MarlinNetwork::createInterstitial(std::string unitId) {
  return std::make_shared<MarlinInterstitialAd>(*this, std::move(unitId));
}

std::shared_ptr<MarlinRewardedAd> MarlinNetwork::createRewarded(std::string unitId) {
  return std::make_shared<MarlinRewardedAd>(*this, std::move(unitId));
}

void MarlinNetwork::loadAppOpenAd(std::string unitId, engine::ScreenOrientation /*orientation*/,
                                  const MarlinAdRequest& request, AppOpenLoaded completed) {
  noteRequest(AdFormat::AppOpen, request);
  auto ad = std::make_shared<MarlinAppOpenAd>(*this, std::move(unitId));
  // The callback must hold the ad: fill() keeps only a weak reference, so without this the ad
  // would be gone when this function returns and the completion would never run.
  ad->load([ad, completed = std::move(completed)](std::optional<MarlinAdError> error) {
    completed(error ? nullptr : ad, error);
  });
}

void MarlinNetwork::runOnMainThread(std::function<void()> action) {
  world().scheduler().callNextFrame(std::move(action));
}

}  // namespace platform
