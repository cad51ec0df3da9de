#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/services/ad_network_setup.h"

namespace engine {
class World;
}

namespace platform {

// What the three simulated ad networks share: their set-up and counts, their timing on real
// time, and their stock of loaded ads, at most one per unit or placement.
class SimulatedNetwork {
 public:
  [[nodiscard]] bool isInitialized() const { return initialized_; }

  // --- used by the networks' ad objects
  [[nodiscard]] const AdNetworkSetup& setUp() const;
  void countLoad(AdFormat format);
  // The game asked to show an ad of that format, whether one was loaded or not.
  void countRequest(AdFormat format);
  void countShow(AdFormat format);
  // The extras of the request a load was sent with, as the adapter set them.
  void noteExtras(AdFormat format, std::map<std::string, std::string> extras);
  // Runs `then` with the step's outcome after its delay of real time; a step that never ends
  // runs nothing.
  void after(const AdStep& step, std::function<void(AdOutcome)> then);
  // Runs `then` in the next due pass.
  void soon(std::function<void()> then);
  // A load of that format: counted, then `then` runs with true when it filled. The fill is
  // held for holder, replacing whatever the unit held.
  void load(AdFormat format, const std::string& unit, uint64_t holder,
            std::function<void(bool filled)> then);
  [[nodiscard]] bool holds(AdFormat format, const std::string& unit, uint64_t holder) const;
  // Takes the unit's fill away from holder; false when it held none.
  bool useUp(AdFormat format, const std::string& unit, uint64_t holder);

  // How a show goes: it fails soon when nothing is loaded, and after the show's delay when
  // the ad does not display; otherwise the ad is on screen at once and ends after the delay.
  struct Show {
    std::function<void(bool nothingLoaded)> failed;
    std::function<void()> opened;
    std::function<void(AdOutcome)> ended;  // Complete or Skip
  };
  void present(AdFormat format, const std::string& unit, uint64_t holder, Show show);
  [[nodiscard]] uint64_t newHolder() { return ++lastHolder_; }

  // The network's banner (the last one made); none before there is one.
  [[nodiscard]] virtual std::optional<BannerState> banner() const = 0;

 protected:
  SimulatedNetwork(engine::World& world, AdNetwork network);
  ~SimulatedNetwork() = default;
  // Ends the start-up as the set-up says; `then` runs with true when it succeeded.
  void startUp(std::function<void(bool ok)> then);
  [[nodiscard]] engine::World& world() const { return world_; }

 private:
  engine::World& world_;
  AdNetwork network_;
  std::map<std::pair<AdFormat, std::string>, uint64_t> fills_;
  uint64_t lastHolder_ = 0;
  bool initialized_ = false;
  bool startingUp_ = false;
};

}  // namespace platform
