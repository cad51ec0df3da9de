#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "platform/services/grouper_network.h"

namespace ads {

class GrouperAds;

// The third network's interstitial: the SDK's listener for its loads and shows. A failed load
// stays failed until the next show request.
class GrouperInterstitial final : public engine::Component,
                                  public platform::GrouperLoadListener,
                                  public platform::GrouperShowListener {
  MECHSHIFT_TYPE(GrouperInterstitial);

 public:
  engine::Ref<GrouperAds> ads;  // when unset, the first one in the loaded scenes
  bool interstitialLoded = false;

  void LoadInterstitial();
  void ShowInterstitial();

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
  GrouperAds* resolvedAds();
};

}  // namespace ads
