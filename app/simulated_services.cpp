/*
 * Turns the arguments of the `network`, `remote` and `ads` verbs into changes to the set-ups of
 * simulated services. The verbs write through a bundle of references, so the same code can fill a
 * world's services or set-ups that belong to no world. Words are taken strictly from left to
 * right, and each way through a verb ends in args.end(), directly or in a helper, so leftover
 * words are refused.
 */
#include "app/simulated_services.h"

#include "app/script_args.h"
#include "app/script_error.h"
#include "engine/core/world.h"
#include "platform/services/anonymous_sign_in.h"
#include "platform/services/reachability.h"
#include "platform/services/remote_config.h"
#include "platform/services/services_core.h"

namespace mechshift {

using platform::AdFormat;
using platform::AdNetwork;
using platform::AdOutcome;
using platform::AdStep;

AdNetwork readNetwork(Args& args) {
  const std::string n = args.choice({"first", "second", "third"});
  // choice() has refused other words by now, so the last branch can only be third.
  return n == "first" ? AdNetwork::First : n == "second" ? AdNetwork::Second : AdNetwork::Third;
}

AdFormat readFormat(Args& args) {
  const std::string f = args.choice({"banner", "interstitial", "rewarded", "appopen"});
  if (f == "banner") return AdFormat::Banner;
  if (f == "interstitial") return AdFormat::Interstitial;
  return f == "rewarded" ? AdFormat::Rewarded : AdFormat::AppOpen;
}

namespace {

AdOutcome outcome(const std::string& word) {
  // at() throws std::out_of_range, not a ScriptError, for a word without a row, so a word added to
  // a caller's list of outcomes needs a row here too.
  static const std::map<std::string, AdOutcome> kOutcomes = {{"ok", AdOutcome::Ok},
                                                             {"fail", AdOutcome::Fail},
                                                             {"never", AdOutcome::Never},
                                                             {"complete", AdOutcome::Complete},
                                                             {"skip", AdOutcome::Skip}};
  return kOutcomes.at(word);
}

// OUTCOME [after S]; the default delay when "after" is left out.
AdStep step(Args& args, std::initializer_list<std::string_view> outcomes, double delay) {
  // The caller's delay stands unless "after" follows: `ads first init ok` keeps 0.1, `ads first
  // init ok after 2` sets 2. A delay of 0 is accepted.
  AdStep s{outcome(args.choice(outcomes)), delay};
  if (args.takeIf("after")) {
    s.after = args.number("seconds after \"after\"");
    if (s.after < 0) args.fail("a delay cannot be negative");
  }
  // Ends the line for all callers, before they store the step, so a bad line leaves the old step
  // in place.
  args.end();
  return s;
}

}  // namespace

// The references lead into the world's own services, so the bundle must not be used after the
// world is gone.
ServiceSetUps setUpsOf(engine::World& world) {
  return {world.service<platform::Reachability>().setUp,
          world.service<platform::RemoteConfigService>().setUp,
          world.service<platform::ServicesCore>().setUp,
          world.service<platform::AnonymousSignIn>().setUp,
          world.service<platform::SimulatedAdNetworks>().setUp};
}

void setUpNetwork(const ServiceSetUps& setUps, Args& args) {
  setUps.reachability.reachable = args.choice({"on", "off"}) == "on";
  args.end();
}

namespace {

// `remote core fail|ok`, `remote signin fail|ok`: whether that service fails to start.
void setUpRemoteStart(const ServiceSetUps& setUps, const std::string& what, Args& args) {
  const bool fails = args.choice({"fail", "ok"}) == "fail";
  // Comes before the write, so a line with extra words changes neither service.
  args.end();
  (what == "core" ? setUps.core.fails : setUps.signIn.fails) = fails;
}

}  // namespace

void setUpRemote(const ServiceSetUps& setUps, Args& args) {
  using Origin = platform::RemoteConfigService::Origin;
  auto& remote = setUps.remote;
  const std::string what = args.choice({"origin", "int", "bool", "clear", "core", "signin"});
  // Returns early because the helper calls end() itself.
  if (what == "core" || what == "signin") return setUpRemoteStart(setUps, what, args);
  if (what == "origin") {
    const std::string o = args.choice({"remote", "cached", "default"});
    remote.origin = o == "remote"   ? Origin::Remote
                    : o == "cached" ? Origin::Cached
                                    : Origin::Default;
  } else if (what == "int") {
    // The key is taken in a statement of its own because an assignment evaluates its right side
    // first; written as one expression, the value would be read before the key.
    const std::string key = args.word("a key");
    remote.values[key] = args.integer("a value");
  } else if (what == "bool") {
    const std::string key = args.word("a key");
    // int and bool share one map, so a later line for a key replaces the earlier value, whichever
    // kind it was.
    remote.values[key] = args.choice({"true", "false"}) == "true";
  } else {
    // Drops the values only; the origin stays as it was set.
    remote.values.clear();
  }
  args.end();
}

void setUpAds(const ServiceSetUps& setUps, Args& args) {
  // The network's enum value is the index into networks, so the two must keep the same order.
  platform::AdNetworkSetup& net = setUps.ads.networks[static_cast<size_t>(readNetwork(args))];
  if (args.takeIf("init")) {
    // never is accepted only here; a load or a show has to end in one of its own outcomes.
    net.init = step(args, {"ok", "fail", "never"}, 0.1);
    return;
  }
  const AdFormat f = readFormat(args);
  if (args.choice({"load", "show"}) == "load") {
    net.load[f] = step(args, {"ok", "fail"}, 0.5);
  } else {
    // For example, `ads second rewarded show skip after 3` sets the rewarded show of the second
    // network to Skip with a delay of 3 instead of 1.
    net.show[f] = step(args, {"complete", "skip", "fail"}, 1.0);
  }
}

}  // namespace mechshift
