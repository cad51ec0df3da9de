// Checking what the simulated ad networks were asked and show.
#include <fmt/format.h>

#include "app/checks.h"
#include "app/runner.h"
#include "app/script_args.h"
#include "app/simulated_services.h"
#include "platform/services/simulated_setup.h"

namespace mechshift {

using engine::Value;
using platform::AdFormat;
using platform::AdNetwork;

namespace {

// A position reads as an enum does: equal to its name or to its number.
Value positionValue(platform::AdPosition position) {
  Value v = Value::of(static_cast<int>(position));
  v.text = platform::nameOf(position);
  return v;
}

// `banner position OP V`, `banner onscreen OP true|false`; no banner: none, not on screen.
CheckResult bannerCheck(Script& script, AdNetwork network, Args& args) {
  const auto banner = platform::bannerOf(script.world(), network);
  if (args.choice({"position", "onscreen"}) == "position") {
    return valueCompared(script, banner ? positionValue(banner->position) : Value::none(), args,
                         false);
  }
  return valueCompared(script, Value::of(banner && banner->onScreen), args, false);
}

// `request extra KEY OP VALUE`: an extra of the last load's request; none when it had none.
CheckResult extraCheck(Script& script, const platform::AdCounts& counts, Args& args) {
  args.choice({"extra"});
  const std::string key = args.key("the name of an extra such as npa");
  auto it = counts.lastExtras.find(key);
  const Value extra = it == counts.lastExtras.end() ? Value::none() : Value::of(it->second);
  return valueCompared(script, extra, args, true);
}

}  // namespace

CheckResult adsCheck(Script& script, Args& args) {
  const AdNetwork network = readNetwork(args);
  const AdFormat format = readFormat(args);
  const Token* next = args.peek();
  if (format == AdFormat::Banner && next &&
      (next->text == "position" || next->text == "onscreen")) {
    return bannerCheck(script, network, args);
  }
  const platform::AdCounts& counts =
      script.world().service<platform::SimulatedAdNetworks>().countsOf(network, format);
  const std::string what = args.choice({"shows", "loads", "requests", "request"});
  if (what == "request") return extraCheck(script, counts, args);
  const int64_t n = what == "shows"   ? counts.shows
                    : what == "loads" ? counts.loads
                                      : counts.requests;
  return countCheck(script, static_cast<size_t>(n), args);
}

}  // namespace mechshift
