// The ad service: the cost of routing one interstitial request through the mediation, and
// of a frame once the three networks have started and sit idle.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "ads/ads_plugin_script.h"
#include "engine/core/modules.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/store.h"
#include "platform/services/ad_network_setup.h"
#include "platform/services/remote_config.h"

namespace {

namespace fs = std::filesystem;

// The game's ad service scene and settings, followed by an empty scene: the frame then holds
// the ad layer alone.
class AdsContent {
 public:
  AdsContent()
      : dir_(fs::temp_directory_path() / ("mechshift-ads-bench-" + std::to_string(::getpid()))) {
    const fs::path game = MECHSHIFT_CONTENT_DIR;
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "settings");
    fs::copy_file(game / "scenes" / "ads.json", dir_ / "scenes" / "ads.json");
    fs::copy_file(game / "settings" / "mediation.json", dir_ / "settings" / "mediation.json");
    std::ofstream(dir_ / "scenes" / "next.json") << R"({"objects": []})";
    std::ofstream(dir_ / "builds.json")
        << R"({"main": {"scenes": [{"name": "Ads", "file": "scenes/ads.json"},
                                   {"name": "Next", "file": "scenes/next.json"}]}})";
  }
  ~AdsContent() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  AdsContent(const AdsContent&) = delete;
  AdsContent& operator=(const AdsContent&) = delete;
  [[nodiscard]] std::string dir() const { return dir_.string(); }

 private:
  fs::path dir_;
};

engine::WorldConfig configFor(const AdsContent* content) {
  engine::WorldConfig config;
  config.modules = engine::linkedModules();
  if (content != nullptr) config.contentDir = content->dir();
  return config;
}

void advance(engine::World& world, double seconds) {
  for (double t = 0; t < seconds; t += world.clock().frameSeconds()) world.step();
}

// A later launch with remote priorities, run until every start-up, load and fetch is over.
void startAds(engine::World& world) {
  auto& remote = world.service<platform::RemoteConfigService>().setUp.values;
  remote = {{"Ads_enabled", true},
            {"Marlin_init_priority", int64_t{0}},
            {"Tarpon_init_priority", int64_t{1}},
            {"GrouperAds_init_priority", int64_t{2}}};
  world.store().setInt("GDPRShown", 1);
  world.scenes().load("Ads");
  advance(world, 10);
}

void perIteration(benchmark::State& state, std::chrono::steady_clock::duration total) {
  state.counters["ns_per_iteration"] = std::chrono::duration<double, std::nano>(total).count() /
                                       static_cast<double>(state.iterations());
}

// The walk along the remote order when no network has an interstitial ready (the third
// network not started, the others empty): the whole decision, with no ad shown.
void BM_AdsShowInterstitialRouted(benchmark::State& state) {
  const AdsContent content;
  engine::World world(configFor(&content));
  auto& networks = world.service<platform::SimulatedAdNetworks>();
  networks.of(platform::AdNetwork::Third).init = {platform::AdOutcome::Never, 0};
  for (auto network : {platform::AdNetwork::First, platform::AdNetwork::Second}) {
    networks.of(network).load[platform::AdFormat::Interstitial] = {platform::AdOutcome::Fail, 0.5};
    networks.of(network).load[platform::AdFormat::AppOpen] = {platform::AdOutcome::Fail, 0.5};
  }
  startAds(world);
  ads::AdsPluginScript& service = *ads::AdsPluginScript::Instance(world);
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) service.ShowInterstitial();
  perIteration(state, std::chrono::steady_clock::now() - begin);
  state.counters["log_lines"] = static_cast<double>(world.log().lines().size());
}
BENCHMARK(BM_AdsShowInterstitialRouted);

// The same walk ending at the third network, which counts as ready once started and is told
// to show: its two log lines, the show and the reload are asked of its SDK. The runs are
// bounded, since the log keeps every line.
void BM_AdsShowInterstitialToTheThirdNetwork(benchmark::State& state) {
  const AdsContent content;
  engine::World world(configFor(&content));
  auto& networks = world.service<platform::SimulatedAdNetworks>();
  for (auto network : {platform::AdNetwork::First, platform::AdNetwork::Second}) {
    networks.of(network).load[platform::AdFormat::Interstitial] = {platform::AdOutcome::Fail, 0.5};
  }
  networks.of(platform::AdNetwork::First).load[platform::AdFormat::AppOpen] = {
      platform::AdOutcome::Fail, 0.5};
  startAds(world);
  ads::AdsPluginScript& service = *ads::AdsPluginScript::Instance(world);
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) service.ShowInterstitial();
  perIteration(state, std::chrono::steady_clock::now() - begin);
}
BENCHMARK(BM_AdsShowInterstitialToTheThirdNetwork)->Iterations(200000);

template <bool withAds>
void runIdleFrames(benchmark::State& state) {
  const AdsContent content;
  engine::World world(configFor(&content));
  if (withAds) startAds(world);
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) world.step();
  perIteration(state, std::chrono::steady_clock::now() - begin);
  state.counters["waiting_sequences"] = static_cast<double>(world.scheduler().liveSequences());
  state.counters["waiting_calls"] = static_cast<double>(world.scheduler().liveCalls());
  state.counters["waiting_actions"] = static_cast<double>(world.scheduler().liveActions());
}

// A frame with the three networks started and idle, against a world with nothing in it.
void BM_AdsIdleFrame(benchmark::State& state) {
  runIdleFrames<true>(state);
}
BENCHMARK(BM_AdsIdleFrame);

void BM_EmptyWorldFrame(benchmark::State& state) {
  runIdleFrames<false>(state);
}
BENCHMARK(BM_EmptyWorldFrame);

}  // namespace
