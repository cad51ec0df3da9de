/*
 * Declares a simulated ad SDK that is driven by placement names and hands out no ad objects:
 * callers load and show by name and hear back through three listener interfaces, for start-up,
 * loads and shows. Listeners are passed as ListenerRef, so one whose component is destroyed before
 * an answer comes reads as absent. Timing, counts and the stock of loaded ads come from the
 * SimulatedNetwork base, to which this class adds its own banner state and its list of placements.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/service.h"
#include "platform/services/listener_ref.h"
#include "platform/services/simulated_network.h"

namespace platform {

enum class GrouperInitError { StartFailed };
enum class GrouperLoadError { NoFill, UnknownPlacement };
enum class GrouperShowError { NotReady, DisplayFailed };
enum class GrouperShowCompletion { Skipped, Completed, Unknown };
[[nodiscard]] const char* nameOf(GrouperInitError error);
[[nodiscard]] const char* nameOf(GrouperLoadError error);
[[nodiscard]] const char* nameOf(GrouperShowError error);

// What the third network's SDK calls back, on the main thread.
class GrouperInitListener {
 public:
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(GrouperInitError error, const std::string& message) = 0;

 protected:
  // Protected and not virtual, so a listener can't be deleted through this interface; its
  // component's owner decides how long it lives. The two interfaces below keep the same rule.
  ~GrouperInitListener() = default;
};
class GrouperLoadListener {
 public:
  // The placement comes with each callback, so one listener can serve several placements and tell
  // their answers apart.
  virtual void OnGrouperAdsAdLoaded(const std::string& placement) = 0;
  virtual void OnGrouperAdsFailedToLoad(const std::string& placement, GrouperLoadError error,
                                        const std::string& message) = 0;

 protected:
  ~GrouperLoadListener() = default;
};
class GrouperShowListener {
 public:
  virtual void OnGrouperAdsShowFailure(const std::string& placement, GrouperShowError error,
                                       const std::string& message) = 0;
  virtual void OnGrouperAdsShowStart(const std::string& placement) = 0;
  virtual void OnGrouperAdsShowClick(const std::string& placement) = 0;
  virtual void OnGrouperAdsShowComplete(const std::string& placement,
                                        GrouperShowCompletion completion) = 0;

 protected:
  ~GrouperShowListener() = default;
};

// The third ad network's SDK, simulated: started with a game id, it serves ads by placement
// name and one banner.
class GrouperNetwork final : public engine::WorldService, public SimulatedNetwork {
 public:
  explicit GrouperNetwork(engine::World& world) : SimulatedNetwork(world, AdNetwork::Third) {}

  // The game's placements as the network's account lists them, with the format each serves.
  std::map<std::string, AdFormat> placements = {{"Interstitial_Android", AdFormat::Interstitial},
                                                {"Rewarded_Android", AdFormat::Rewarded},
                                                {"Banner_Android", AdFormat::Banner}};

  [[nodiscard]] bool isSupported() const { return true; }
  // The default listener refers to no component, so a caller that needs no answer can leave it
  // out.
  void initialize(const std::string& gameId, bool testMode = false,
                  ListenerRef<GrouperInitListener> listener = {});
  [[nodiscard]] const std::string& gameId() const { return gameId_; }
  void load(const std::string& placement, ListenerRef<GrouperLoadListener> listener = {});
  void show(const std::string& placement, ListenerRef<GrouperShowListener> listener = {});

  // Loads the banner of that placement if it has none and shows it once loaded.
  void showBanner(const std::string& placement);
  // Only records the position, so it can be set before a banner is loaded.
  void setBannerPosition(AdPosition position) { bannerPosition_ = position; }
  [[nodiscard]] AdPosition bannerPosition() const { return bannerPosition_; }
  [[nodiscard]] bool isBannerLoaded() const { return bannerLoaded_; }
  // Answers the base's query, through which bannerOf reads the banner of whichever network it is
  // given.
  [[nodiscard]] std::optional<BannerState> banner() const override;

 private:
  static constexpr uint64_t kSdk = 1;
  void finishStartUp(bool ok);
  void showFailure(const std::string& placement, ListenerRef<GrouperShowListener> listener,
                   bool nothingLoaded);

  std::string gameId_;
  // Kept as references and not raw pointers, because a listener's component may be destroyed while
  // it is still in this list.
  std::vector<ListenerRef<GrouperInitListener>> initListeners_;
  AdPosition bannerPosition_ = AdPosition::BottomCenter;
  bool bannerLoaded_ = false;
  bool bannerLoading_ = false;
  bool bannerShown_ = false;
};

}  // namespace platform
