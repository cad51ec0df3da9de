#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace ads {

// An older, self-contained controller for the third network on the SDK's older interface;
// no other component calls it.
class GrouperAdController final : public engine::Component {
  MECHSHIFT_TYPE(GrouperAdController);

 public:
  enum class ShowResult { Failed, Skipped, Finished };

  std::string grouperAdsID;

  void initializeGrouperAds();
  bool ShowGrouperAds();
  void AdCallbackhandler(ShowResult result);
  void RewardedAdReward() {}

 protected:
  void start() override;
};

}  // namespace ads

MECHSHIFT_ENUM(ads::GrouperAdController::ShowResult,
               {"Failed", ads::GrouperAdController::ShowResult::Failed},
               {"Skipped", ads::GrouperAdController::ShowResult::Skipped},
               {"Finished", ads::GrouperAdController::ShowResult::Finished});
