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
Evaluation readBannerCheck(AdNetwork network, Args& args) {
  const bool position = args.choice({"position", "onscreen"}) == "position";
  const Comparison compared = readComparison(args, false);
  return [network, position, compared](Script& script) {
    const auto banner = platform::bannerOf(script.world(), network);
    if (position) {
      return valueCompared(script, banner ? positionValue(banner->position) : Value::none(),
                           compared);
    }
    return valueCompared(script, Value::of(banner && banner->onScreen), compared);
  };
}

const platform::AdCounts& countsOf(Script& script, AdNetwork network, AdFormat format) {
  return script.world().service<platform::SimulatedAdNetworks>().countsOf(network, format);
}

// `request extra KEY OP VALUE`: an extra of the last load's request; none when it had none.
Evaluation readExtraCheck(AdNetwork network, AdFormat format, Args& args) {
  args.choice({"extra"});
  std::string key = args.key("the name of an extra such as npa");
  const Comparison compared = readComparison(args, true);
  return [network, format, key = std::move(key), compared](Script& script) {
    const platform::AdCounts& counts = countsOf(script, network, format);
    auto it = counts.lastExtras.find(key);
    const Value extra = it == counts.lastExtras.end() ? Value::none() : Value::of(it->second);
    return valueCompared(script, extra, compared);
  };
}

}  // namespace

Evaluation readAdsCheck(Args& args) {
  const AdNetwork network = readNetwork(args);
  const AdFormat format = readFormat(args);
  const Token* next = args.peek();
  if (format == AdFormat::Banner && next &&
      (next->text == "position" || next->text == "onscreen")) {
    return readBannerCheck(network, args);
  }
  const std::string what = args.choice({"shows", "loads", "requests", "request"});
  if (what == "request") return readExtraCheck(network, format, args);
  const Comparison compared = readComparison(args, false);
  return [network, format, what, compared, args](Script& script) {
    const platform::AdCounts& counts = countsOf(script, network, format);
    const int64_t n = what == "shows"   ? counts.shows
                      : what == "loads" ? counts.loads
                                        : counts.requests;
    return countCheck(script, static_cast<size_t>(n), compared, args);
  };
}

}  // namespace mechshift
