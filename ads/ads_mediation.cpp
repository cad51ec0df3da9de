// The facade's choice among the networks: by the remote priorities of each kind of ad, the
// first network in order that has one ready is told to show it.
#include <fmt/format.h>

#include "ads/ads_plugin_script.h"
#include "ads/banner_positions.h"
#include "ads/network_order.h"
#include "ads/remote_control.h"

namespace ads {

void AdsPluginScript::ShowInterstitial() {
  if (offersAppOpenAd(adCounter++)) {
    ShowAppOpenAd();
    return;
  }
  if (const auto order = orderOf(AdKind::Interstitial))
    showFirstReady(*order, AdKind::Interstitial);
}

void AdsPluginScript::ShowRewardedAd() {
  const auto order = orderOf(AdKind::Rewarded);
  if (!order) return;
  if (!showFirstReady(*order, AdKind::Rewarded)) RewardedNotAvailable();
}

void AdsPluginScript::ShowBanner() {
  if (const auto order = orderOf(AdKind::Banner)) showFirstReady(*order, AdKind::Banner);
}

void AdsPluginScript::RequestInterstitial() {
  load(AdKind::Interstitial);
}

void AdsPluginScript::CreateAndLoadRewardedAd() {
  load(AdKind::Rewarded);
}

void AdsPluginScript::HideBanner() {
  for (NetworkAdapter* network : networks()) network->hideBanner();
}

void AdsPluginScript::requestBanner(BannerPosition position) {
  for (NetworkAdapter* network : networks()) network->requestBanner(screenPositionOf(position));
  bannerPosition = position;
  ShowBanner();
}

void AdsPluginScript::load(AdKind kind) {
  for (NetworkAdapter* network : networks()) network->load(kind);
}

std::vector<NetworkAdapter*> AdsPluginScript::networks() const {
  std::vector<NetworkAdapter*> live;
  live.reserve(networks_.size());
  for (const auto& network : networks_) {
    if (network) live.push_back(network.get());
  }
  return live;
}

// A service without a remote-configuration component tries the networks in the hierarchy's
// order. Priorities that name no order are bad remote values: said, and nothing shown.
std::optional<std::vector<NetworkAdapter*>> AdsPluginScript::orderOf(AdKind kind) const {
  std::vector<NetworkAdapter*> found = networks();
  const ads::RemoteControl* remote = RemoteControl.get();
  if (remote == nullptr) return found;
  std::vector<int> priorities;
  priorities.reserve(found.size());
  for (const NetworkAdapter* network : found)
    priorities.push_back(network->priority(kind, *remote));
  const auto order = networkOrder(priorities);
  if (!order) {
    std::string named;
    for (size_t i = 0; i < found.size(); ++i)
      named += fmt::format("{}{} {}", i == 0 ? "" : ", ", found[i]->logName(), priorities[i]);
    world().log().warning("the remote priorities name no order of the ad networks: " + named);
    return std::nullopt;
  }
  std::vector<NetworkAdapter*> ordered;
  ordered.reserve(found.size());
  for (size_t index : *order) ordered.push_back(found[index]);
  return ordered;
}

bool AdsPluginScript::showFirstReady(std::span<NetworkAdapter* const> order, AdKind kind) {
  for (NetworkAdapter* network : order) {
    if (!network->isReady(kind)) continue;
    network->show(kind);
    return true;
  }
  return false;
}

}  // namespace ads
