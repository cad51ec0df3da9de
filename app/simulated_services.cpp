#include "app/simulated_services.h"

#include "app/checks.h"
#include "app/script_args.h"
#include "app/script_error.h"
#include "engine/core/world.h"
#include "platform/services/reachability.h"
#include "platform/services/remote_config.h"

namespace mechshift {

namespace {

using platform::AdFormat;
using platform::AdNetwork;
using platform::AdOutcome;
using platform::AdStep;

AdNetwork network(Args& args) {
  const std::string n = args.choice({"first", "second", "third"});
  return n == "first" ? AdNetwork::First : n == "second" ? AdNetwork::Second : AdNetwork::Third;
}

AdFormat format(Args& args) {
  const std::string f = args.choice({"banner", "interstitial", "rewarded", "appopen"});
  if (f == "banner") return AdFormat::Banner;
  if (f == "interstitial") return AdFormat::Interstitial;
  return f == "rewarded" ? AdFormat::Rewarded : AdFormat::AppOpen;
}

AdOutcome outcome(const std::string& word) {
  static const std::map<std::string, AdOutcome> kOutcomes = {{"ok", AdOutcome::Ok},
                                                             {"fail", AdOutcome::Fail},
                                                             {"never", AdOutcome::Never},
                                                             {"complete", AdOutcome::Complete},
                                                             {"skip", AdOutcome::Skip}};
  return kOutcomes.at(word);
}

// OUTCOME [after S]; the default delay when "after" is left out.
AdStep step(Args& args, std::initializer_list<std::string_view> outcomes, double delay) {
  AdStep s{outcome(args.choice(outcomes)), delay};
  if (args.takeIf("after")) {
    s.after = args.number("seconds after \"after\"");
    if (s.after < 0) args.fail("a delay cannot be negative");
  }
  args.end();
  return s;
}

}  // namespace

int64_t countedAds(engine::World& world, const AdCountCheck& check) {
  const platform::AdCounts& counts =
      world.service<platform::SimulatedAdNetworks>().countsOf(check.network, check.format);
  return check.shows ? counts.shows : counts.loads;
}

void setUpNetwork(engine::World& world, Args& args) {
  world.service<platform::Reachability>().setUp.reachable = args.choice({"on", "off"}) == "on";
  args.end();
}

void setUpRemote(engine::World& world, Args& args) {
  using Origin = platform::RemoteConfigService::Origin;
  auto& remote = world.service<platform::RemoteConfigService>().setUp;
  const std::string what = args.choice({"origin", "int", "bool", "clear"});
  if (what == "origin") {
    const std::string o = args.choice({"remote", "cached", "default"});
    remote.origin = o == "remote"   ? Origin::Remote
                    : o == "cached" ? Origin::Cached
                                    : Origin::Default;
  } else if (what == "int") {
    const std::string key = args.word("a key");
    remote.values[key] = args.integer("a value");
  } else if (what == "bool") {
    const std::string key = args.word("a key");
    remote.values[key] = args.choice({"true", "false"}) == "true";
  } else {
    remote.values.clear();
  }
  args.end();
}

void setUpAds(engine::World& world, Args& args) {
  platform::AdNetworkSetup& net = world.service<platform::SimulatedAdNetworks>().of(network(args));
  if (args.takeIf("init")) {
    net.init = step(args, {"ok", "fail", "never"}, 0.1);
    return;
  }
  const AdFormat f = format(args);
  if (args.choice({"load", "show"}) == "load") {
    net.load[f] = step(args, {"ok", "fail"}, 0.5);
  } else {
    net.show[f] = step(args, {"complete", "skip", "fail"}, 1.0);
  }
}

AdCountCheck parseAdCountCheck(Args& args) {
  AdCountCheck check{network(args), format(args), false, CompareOp::Equal, 0};
  check.shows = args.choice({"shows", "loads"}) == "shows";
  check.op = readCompareOp(args, false);
  check.count = args.integer("a count");
  args.end();
  return check;
}

}  // namespace mechshift
