#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace ads {

// The three networks' account and ad unit identifiers, fixed in the build. They live in
// content/settings/mediation.json and are read once per world, on first use; a value of the
// wrong form is a content error naming the file and the key (never the value).
class MedaitionSetting {
 public:
  std::string marlinAppId;                     // no code reads it
  std::vector<std::string> marlinAppOpenAdId;  // tried in list order
  std::vector<std::string> marlinBannerAdId;
  std::vector<std::string> marlinIntertetitalAdId;
  std::vector<std::string> marlinRewardedAdId;
  std::string tarponSdkKey;  // a secret; no code reads this copy
  std::string tarponBannerId;
  std::string tarponIntertestialID;
  std::string tarponRewardedID;
  std::string grouperAdsAndroidID;

  // The first network's fixed id prefix.
  static constexpr const char* kMarlinIdPrefix = "marlin-pub-";

  [[nodiscard]] static const MedaitionSetting& of(engine::World& world);
};

}  // namespace ads
