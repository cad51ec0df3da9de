/*
 * Simulates an ad network that reports to its callers through listeners. Loads and shows first
 * look up the placement to find its format and then go on to SimulatedNetwork::load or present,
 * while an unknown placement fails through soon. The callbacks keep a listener reference and
 * resolve it only on delivery, so one that gives null by then is passed over. Banners report to no
 * listener; flags hold whether one is wanted, loading or loaded.
 */
#include "platform/services/grouper_network.h"

namespace platform {

const char* nameOf(GrouperInitError /*error*/) {
  return "START_FAILED";
}

const char* nameOf(GrouperLoadError error) {
  return error == GrouperLoadError::NoFill ? "NO_FILL" : "UNKNOWN_PLACEMENT";
}

const char* nameOf(GrouperShowError error) {
  return error == GrouperShowError::NotReady ? "NOT_READY" : "DISPLAY_FAILED";
}

void GrouperNetwork::initialize(const std::string& gameId, bool /*testMode*/,
                                ListenerRef<GrouperInitListener> listener) {
  // The first id that is not empty stays. A later call with another id only adds its listener and
  // asks for the start-up again.
  if (gameId_.empty()) gameId_ = gameId;
  initListeners_.push_back(listener);
  startUp([this](bool ok) { finishStartUp(ok); });
}

void GrouperNetwork::finishStartUp(bool ok) {
  // Moved out before anyone is called, so a listener that calls initialize again joins a fresh
  // list instead of growing the one being walked.
  const std::vector<ListenerRef<GrouperInitListener>> listeners = std::move(initListeners_);
  initListeners_.clear();
  for (const auto& l : listeners) {
    GrouperInitListener* listener = l.get();
    if (listener == nullptr) continue;
    if (ok) {
      listener->OnInitializationComplete();
    } else {
      listener->OnInitializationFailed(GrouperInitError::StartFailed,
                                       "the network could not start");
    }
  }
}

void GrouperNetwork::load(const std::string& placement, ListenerRef<GrouperLoadListener> listener) {
  auto it = placements.find(placement);
  if (it == placements.end()) {
    return soon([placement, listener] {
      if (auto* l = listener.get()) {
        l->OnGrouperAdsFailedToLoad(placement, GrouperLoadError::UnknownPlacement,
                                    "no such placement");
      }
    });
  }
  SimulatedNetwork::load(it->second, placement, kSdk, [placement, listener](bool filled) {
    GrouperLoadListener* l = listener.get();
    if (l == nullptr) return;
    if (filled) return l->OnGrouperAdsAdLoaded(placement);
    l->OnGrouperAdsFailedToLoad(placement, GrouperLoadError::NoFill, "no ad to fill the placement");
  });
}

void GrouperNetwork::show(const std::string& placement, ListenerRef<GrouperShowListener> listener) {
  auto it = placements.find(placement);
  if (it == placements.end()) {
    // An unknown placement counts as nothing loaded, so the listener gets NotReady.
    return soon([this, placement, listener] { showFailure(placement, listener, true); });
  }
  present(it->second, placement, kSdk,
          {[this, placement, listener](bool nothingLoaded) {
             showFailure(placement, listener, nothingLoaded);
           },
           [placement, listener] {
             if (auto* l = listener.get()) l->OnGrouperAdsShowStart(placement);
           },
           [placement, listener](AdOutcome o) {
             if (auto* l = listener.get()) {
               // Any outcome other than Complete is reported as Skipped.
               l->OnGrouperAdsShowComplete(placement, o == AdOutcome::Complete
                                                          ? GrouperShowCompletion::Completed
                                                          : GrouperShowCompletion::Skipped);
             }
           }});
}

void GrouperNetwork::showFailure(const std::string& placement,
                                 ListenerRef<GrouperShowListener> listener, bool nothingLoaded) {
  GrouperShowListener* l = listener.get();
  if (l == nullptr) return;
  if (nothingLoaded) {
    l->OnGrouperAdsShowFailure(placement, GrouperShowError::NotReady,
                               "no ad loaded for the placement");
  } else {
    l->OnGrouperAdsShowFailure(placement, GrouperShowError::DisplayFailed,
                               "the ad failed to display");
  }
}

void GrouperNetwork::showBanner(const std::string& placement) {
  countRequest(AdFormat::Banner);
  bannerShown_ = true;
  if (bannerLoaded_) return;  // already on screen
  // One load runs at a time, and an unknown placement starts none. A load that does not fill
  // leaves both the loading and loaded flags false, so the next call tries again.
  if (bannerLoading_ || placements.find(placement) == placements.end()) return;
  bannerLoading_ = true;
  SimulatedNetwork::load(AdFormat::Banner, placement, kSdk, [this](bool filled) {
    bannerLoading_ = false;
    bannerLoaded_ = filled;
    // The show is counted when the ad arrives, not when it is asked for, and only if the banner is
    // still wanted then.
    if (filled && bannerShown_) countShow(AdFormat::Banner);
  });
}

std::optional<BannerState> GrouperNetwork::banner() const {
  if (!bannerShown_) return std::nullopt;
  // A banner that is wanted but still loading, or whose load did not fill, gives a state with
  // onScreen false rather than none.
  return BannerState{bannerPosition_, bannerLoaded_};
}

}  // namespace platform
