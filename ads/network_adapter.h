#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "platform/services/ad_network_setup.h"

namespace ads {

class RemoteControl;

enum class AdKind { Interstitial, Rewarded, Banner };

// Of a network's three values, one a kind, the one for kind.
[[nodiscard]] constexpr int byKind(AdKind kind, int interstitial, int rewarded, int banner) {
  if (kind == AdKind::Interstitial) return interstitial;
  return kind == AdKind::Rewarded ? rewarded : banner;
}

// One ad network as the ad service sees it: all the service's routing asks of a network.
// A network is a component on the service's object or below it, where the service finds
// them as it starts: a new network is a folder of its own, its line in the module's type
// list and its object in the ad service's scene.
class NetworkAdapter : public engine::Component {
 public:
  // The network's name in the service's log lines.
  [[nodiscard]] virtual std::string_view logName() const = 0;
  // Its place for kind among the remote priorities: 0 is asked first.
  [[nodiscard]] virtual int priority(AdKind kind, const RemoteControl& remote) const = 0;
  [[nodiscard]] virtual bool isReady(AdKind kind) const = 0;
  virtual void show(AdKind kind) = 0;
  // Asks for a new interstitial or rewarded video; a network that loads its own does nothing.
  virtual void load(AdKind kind) = 0;
  virtual void requestBanner(platform::AdPosition position) = 0;
  virtual void hideBanner() = 0;
};

}  // namespace ads
