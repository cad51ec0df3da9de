#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/screen_orientation.h"
#include "engine/core/event.h"
#include "engine/core/service.h"
#include "platform/services/marlin_ads.h"
#include "platform/services/simulated_network.h"

namespace platform {

// The first ad network's SDK, simulated: banners, interstitials, rewarded videos and
// app-open ads as ad objects, each with its own events. Events are raised on the main thread
// as they happen; the SDK's event executor is how a listener moves its work to the next frame.
class MarlinNetwork final : public engine::WorldService, public SimulatedNetwork {
 public:
  explicit MarlinNetwork(engine::World& world) : SimulatedNetwork(world, AdNetwork::First) {}

  enum class AdapterState { NotReady, Ready };
  using AdapterStates = std::map<std::string, AdapterState>;
  // Starts the SDK; the callback gets the state of each of its mediation adapters.
  void initialize(std::function<void(const AdapterStates&)> completed);

  struct RequestConfiguration {
    std::string childDirectedTag = "unspecified";
    std::vector<std::string> testDeviceIds;
  };
  void setRequestConfiguration(RequestConfiguration configuration);
  [[nodiscard]] const RequestConfiguration& requestConfiguration() const { return configuration_; }
  // Pauses the game's sound and time while an ad is shown; honoured on iOS only.
  void setPauseOnBackground(bool pause) { pauseOnBackground_ = pause; }
  [[nodiscard]] bool pauseOnBackground() const { return pauseOnBackground_; }

  std::shared_ptr<MarlinBannerView> createBannerView(std::string unitId, MarlinAdSize size,
                                                     AdPosition position);
  std::shared_ptr<MarlinInterstitialAd> createInterstitial(std::string unitId);
  std::shared_ptr<MarlinRewardedAd> createRewarded(std::string unitId);
  using AppOpenLoaded =
      std::function<void(std::shared_ptr<MarlinAppOpenAd>, std::optional<MarlinAdError>)>;
  // The completion runs as the load ends, on the main thread.
  void loadAppOpenAd(std::string unitId, engine::ScreenOrientation orientation,
                     const MarlinAdRequest& request, AppOpenLoaded completed);

  // The event executor: runs an action on the main thread in the next frame.
  void runOnMainThread(std::function<void()> action);

  // A load of that format is sent with the request: its extras and the request configuration
  // (the child-directed tag, the test devices) are kept for checks.
  void noteRequest(AdFormat format, const MarlinAdRequest& request);
  // The last request a banner, interstitial or rewarded load was sent with.
  [[nodiscard]] const std::optional<MarlinAdRequest>& lastRequest() const { return lastRequest_; }

  [[nodiscard]] std::optional<BannerState> banner() const override;

 private:
  RequestConfiguration configuration_;
  std::optional<MarlinAdRequest> lastRequest_;
  std::weak_ptr<MarlinBannerView> banner_;
  bool pauseOnBackground_ = false;
};

}  // namespace platform
