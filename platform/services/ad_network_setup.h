#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/service.h"

namespace engine {
class World;
}

namespace platform {

enum class AdNetwork { First, Second, Third };
enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
enum class AdOutcome { Ok, Fail, Never, Complete, Skip };

// How one simulated step of an ad network ends, and after how many seconds.
struct AdStep {
  AdOutcome outcome;
  double after;
};

// How one simulated network behaves: its start-up, and how loads and shows of each format
// end. Defaults: starts after 0.1 s, loads fill after 0.5 s, shows complete after 1 s.
struct AdNetworkSetup {
  AdStep init{AdOutcome::Ok, 0.1};
  std::map<AdFormat, AdStep> load;  // absent: ok after 0.5 s
  std::map<AdFormat, AdStep> show;  // absent: complete after 1 s
  [[nodiscard]] AdStep loadOf(AdFormat f) const;
  [[nodiscard]] AdStep showOf(AdFormat f) const;
};

// What a simulated network was asked of one format: loads, requests to show (whether or not
// anything was loaded), the ads it put on screen, and the extras of the last load's request.
struct AdCounts {
  int64_t loads = 0;
  int64_t requests = 0;
  int64_t shows = 0;
  std::map<std::string, std::string> lastExtras;
};

// The three simulated ad networks' set-up, which scripts steer with `ads NET ...`, and the
// counts that `expect ads` reads.
class SimulatedAdNetworks final : public engine::WorldService {
 public:
  explicit SimulatedAdNetworks(engine::World& /*world*/) {}
  struct SetUp {
    std::array<AdNetworkSetup, 3> networks;
  };
  SetUp setUp;
  [[nodiscard]] AdNetworkSetup& of(AdNetwork network) {
    return setUp.networks[static_cast<size_t>(network)];
  }
  [[nodiscard]] AdCounts& countsOf(AdNetwork network, AdFormat format) {
    return counts_[static_cast<size_t>(network)][static_cast<size_t>(format)];
  }

 private:
  std::array<std::array<AdCounts, 4>, 3> counts_{};
};

// Where a banner sits on the screen.
enum class AdPosition { TopCenter, TopLeft, TopRight, BottomCenter, BottomLeft, BottomRight };
[[nodiscard]] const char* nameOf(AdPosition position);

// A network's banner as it stands: where it sits and whether it is on screen now.
struct BannerState {
  AdPosition position;
  bool onScreen;
};

}  // namespace platform
