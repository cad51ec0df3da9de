#pragma once

#include <array>
#include <optional>
#include <vector>

#include "ads/network_adapter.h"
#include "engine/reflect/reflect.h"

namespace adstest {

// A network the game does not have, written as a new one would be: this folder, and one
// line placing it (here `add<FourthNetwork>()` on the ad service's object; in the game its
// type in ads/module.cpp and its object in the ad service's scene).
class FourthNetwork final : public ads::NetworkAdapter {
  MECHSHIFT_TYPE(FourthNetwork);

 public:
  std::array<int, 3> priorities{3, 3, 3};  // by ads::AdKind
  std::array<bool, 3> ready{};
  std::vector<ads::AdKind> shown;
  std::vector<ads::AdKind> loads;
  std::optional<platform::AdPosition> bannerAt;
  bool bannerHidden = false;

  [[nodiscard]] std::string_view logName() const override { return "Fourth"; }
  [[nodiscard]] int priority(ads::AdKind kind, const ads::RemoteControl&) const override {
    return priorities[index(kind)];
  }
  [[nodiscard]] bool isReady(ads::AdKind kind) const override { return ready[index(kind)]; }
  void show(ads::AdKind kind) override { shown.push_back(kind); }
  void load(ads::AdKind kind) override { loads.push_back(kind); }
  void requestBanner(platform::AdPosition position) override { bannerAt = position; }
  void hideBanner() override { bannerHidden = true; }

 private:
  static size_t index(ads::AdKind kind) { return static_cast<size_t>(kind); }
};

inline void FourthNetwork::reflect(engine::Reflect<FourthNetwork>& /*r*/) {}

}  // namespace adstest
