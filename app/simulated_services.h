#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "app/compare.h"

namespace mechshift {

class Args;

enum class AdNetwork { First, Second, Third };
enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
enum class AdOutcome { Ok, Fail, Never, Complete, Skip };

// How one simulated step of an ad network ends, and after how many seconds.
struct AdStep {
  AdOutcome outcome;
  double after;
};

struct AdNetworkSetup {
  AdStep init{AdOutcome::Ok, 0.1};
  std::map<AdFormat, AdStep> load;  // absent: ok after 0.5 s
  std::map<AdFormat, AdStep> show;  // absent: complete after 1 s
  [[nodiscard]] AdStep loadOf(AdFormat f) const;
  [[nodiscard]] AdStep showOf(AdFormat f) const;
};

// What a script asks of the simulated services (reachability, remote configuration, ad
// networks). Filled by the `network`, `remote` and `ads` commands for the services to read.
struct SimulatedServices {
  enum class RemoteOrigin { Remote, Cached, Default };
  bool networkReachable = true;
  RemoteOrigin remoteOrigin = RemoteOrigin::Remote;
  std::map<std::string, std::variant<int64_t, bool>> remoteValues;
  std::array<AdNetworkSetup, 3> ads;
};

// `expect ads NET FORMAT shows|loads OP N`.
struct AdCountCheck {
  AdNetwork network;
  AdFormat format;
  bool shows;  // false: loads
  CompareOp op;
  int64_t count;
};

// Each reads its command's arguments in full; throws ScriptError for bad ones.
void setUpNetwork(SimulatedServices& services, Args& args);
void setUpRemote(SimulatedServices& services, Args& args);
void setUpAds(SimulatedServices& services, Args& args);
[[nodiscard]] AdCountCheck parseAdCountCheck(Args& args);

// The verbs of the simulated services are read in full, then stop the script with this
// error: no service reads their set-up yet.
[[noreturn]] void notAvailableYet(std::string_view verb);

}  // namespace mechshift
