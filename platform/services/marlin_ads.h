#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "platform/services/ad_network_setup.h"

namespace platform {

class MarlinNetwork;

struct MarlinAdError {
  std::string message;
};
struct MarlinReward {
  double amount = 0;
  std::string type;
};
struct MarlinAdValue {
  std::string currencyCode;
  int64_t value = 0;
};
struct MarlinAdRequest {
  std::map<std::string, std::string> extras;
};
struct MarlinAdSize {
  int width = 320;
  int height = 50;
  static MarlinAdSize standardBanner() { return {}; }
};

// What every ad object of the first network shares: its unit, its fill and its release.
class MarlinAd : public std::enable_shared_from_this<MarlinAd> {
 public:
  virtual ~MarlinAd() = default;
  MarlinAd(const MarlinAd&) = delete;
  MarlinAd& operator=(const MarlinAd&) = delete;

  [[nodiscard]] const std::string& unitId() const { return unitId_; }
  [[nodiscard]] bool isLoaded() const;
  [[nodiscard]] bool isDestroyed() const { return destroyed_; }
  void destroy();

 protected:
  MarlinAd(MarlinNetwork& network, AdFormat format, std::string unitId);
  // Asks the network for a fill; `then` runs with the outcome unless the ad was dropped or
  // destroyed meanwhile.
  void fill(std::function<void(MarlinAd&, bool)> then);
  // Shows the fill as the network's shows go (SimulatedNetwork::present).
  void present(std::function<void(const MarlinAdError&)> failed, std::function<void()> opened,
               std::function<void(AdOutcome)> ended);
  virtual void released() {}

  MarlinNetwork& network_;
  AdFormat format_;

 private:
  std::string unitId_;
  uint64_t holder_;
  bool destroyed_ = false;
};

// An ad object loaded with a request, which reports its load through its own events.
class MarlinRequestedAd : public MarlinAd {
 public:
  engine::Event<> loaded;
  engine::Event<MarlinAdError> failedToLoad;
  void load(const MarlinAdRequest& request);

 protected:
  using MarlinAd::MarlinAd;
  virtual void filled() {}
};

class MarlinBannerView final : public MarlinRequestedAd {
 public:
  MarlinBannerView(MarlinNetwork& network, std::string unitId, MarlinAdSize size,
                   AdPosition position);
  engine::Event<> opening;
  engine::Event<> closed;

  void show();
  void hide();
  [[nodiscard]] bool isShown() const { return shown_; }
  [[nodiscard]] AdPosition position() const { return position_; }
  [[nodiscard]] MarlinAdSize size() const { return size_; }

 private:
  void filled() override { countIfOnScreen(false); }
  void released() override { shown_ = false; }
  void countIfOnScreen(bool wasOnScreen);
  MarlinAdSize size_;
  AdPosition position_;
  bool shown_ = false;
};

class MarlinInterstitialAd final : public MarlinRequestedAd {
 public:
  MarlinInterstitialAd(MarlinNetwork& network, std::string unitId);
  engine::Event<> opening;
  engine::Event<> closed;

  // Shows the loaded ad: opening at once, closed when it ends. Without one, or when it fails
  // to display, nothing is reported.
  void show();
};

class MarlinRewardedAd final : public MarlinRequestedAd {
 public:
  MarlinRewardedAd(MarlinNetwork& network, std::string unitId);
  engine::Event<> opening;
  engine::Event<MarlinAdError> failedToShow;
  engine::Event<MarlinReward> userEarnedReward;
  engine::Event<> closed;

  // Opening at once; a completed view earns the reward before it closes.
  void show();
};

class MarlinAppOpenAd final : public MarlinAd {
 public:
  MarlinAppOpenAd(MarlinNetwork& network, std::string unitId);
  engine::Event<> dismissed;
  engine::Event<MarlinAdError> failedToPresent;
  engine::Event<> presented;
  engine::Event<> impressionRecorded;
  engine::Event<MarlinAdValue> paid;

  void show();

 private:
  friend class MarlinNetwork;
  void load(std::function<void(std::optional<MarlinAdError>)> then);
};

}  // namespace platform
