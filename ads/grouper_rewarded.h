#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "platform/services/grouper_network.h"

namespace ads {

class GrouperAds;

// The third network's rewarded video: pays through the ad service's reward event when a video
// finishes completed; a skipped one pays nothing and is not reloaded.
class GrouperRewarded final : public engine::Component,
                              public platform::GrouperLoadListener,
                              public platform::GrouperShowListener {
  MECHSHIFT_TYPE(GrouperRewarded);

 public:
  engine::Ref<GrouperAds> ads;  // used as set in the scene
  bool rewardedLoaded = false;

  // The first load reports neither success nor failure to this component.
  void LoadRewardedAd();
  void ShowRewardedAd();
  // The reload after a failed load: one frame later, at most one such load in flight.
  void ReloadRewardedAd();

  void OnGrouperAdsAdLoaded(const std::string& placement) override;
  void OnGrouperAdsFailedToLoad(const std::string& placement, platform::GrouperLoadError error,
                                const std::string& message) override;
  void OnGrouperAdsShowFailure(const std::string& placement, platform::GrouperShowError error,
                               const std::string& message) override;
  void OnGrouperAdsShowStart(const std::string& placement) override;
  void OnGrouperAdsShowClick(const std::string& placement) override;
  void OnGrouperAdsShowComplete(const std::string& placement,
                                platform::GrouperShowCompletion completion) override;

 private:
  [[nodiscard]] const std::string* placement() const;
  void loadListened();
  int listenedLoads_ = 0;  // loads whose outcome this component will hear
};

}  // namespace ads
