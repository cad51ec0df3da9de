#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace ads {

// The third network's banner. It never asks for a banner load itself: the SDK's show loads
// it, and the facade's readiness test is the SDK's banner-loaded flag.
class GrouperBanner final : public engine::Component {
  MECHSHIFT_TYPE(GrouperBanner);

 public:
  std::string placementId = "Banner_Android";

  void ShowBanner();

 private:
  // Waits in steps of 3 game seconds until the SDK is initialised, then shows the banner at
  // the position of the most recent banner request.
  engine::Sequence ShowBannerWhenReady();
};

}  // namespace ads
