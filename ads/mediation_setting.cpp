/*
 * Reads the networks' identifiers from the settings file, checks the form of each, and keeps the
 * result with the world. MedaitionSetting::of is the way in: its first call runs read, and later
 * calls return the stored object. The settings are taken whole or not at all, since one content
 * error replaces every value with the fallback.
 */
#include "ads/mediation_setting.h"

#include <optional>
#include <regex>

#include "engine/core/world.h"
#include "engine/scene/content_error.h"
#include "engine/scene/settings_file.h"

namespace ads {

namespace {

// The optional tells settings not yet read from settings that were read and failed, so a bad file
// is not read again.
struct Stored {
  std::optional<MedaitionSetting> settings;
};

std::string checked(const engine::SettingsFile& file, const char* key, const std::string& value,
                    const std::regex& form, const char* formText) {
  // regex_match has to cover the whole value, so extra characters at either end fail too. The
  // message gives the expected form and leaves the value out.
  if (!std::regex_match(value, form)) file.fail(key, std::string("expected ") + formText);
  return value;
}

std::string text(const engine::SettingsFile& file, const char* key, const std::string& pattern,
                 const char* formText) {
  return checked(file, key, file.text(key), std::regex(pattern), formText);
}

// Three unit ids of the first network.
std::vector<std::string> units(const engine::SettingsFile& file, const char* key) {
  std::vector<std::string> ids = file.texts(key);
  // The fallback in MedaitionSetting::of has the same length, so change both together.
  if (ids.size() != 3) file.fail(key, "expected 3 unit ids");
  const std::regex form(std::string(MedaitionSetting::kMarlinIdPrefix) + "[0-9]{16}/[0-9]{10}");
  for (const std::string& id : ids) {
    checked(file, key, id, form, "unit ids of the form marlin-pub-<16 digits>/<10 digits>");
  }
  return ids;
}

MedaitionSetting read(const engine::World& world) {
  const engine::SettingsFile file = engine::SettingsFile::read(world, "mediation");
  // A new setting needs its key in this list as well as a read below.
  file.allowOnly({"marlinAppId", "marlinAppOpenAdId", "marlinBannerAdId", "marlinIntertetitalAdId",
                  "marlinRewardedAdId", "tarponSdkKey", "tarponBannerId", "tarponIntertestialID",
                  "tarponRewardedID", "grouperAdsAndroidID"});
  const char* hex = "[0-9a-f]{16}";
  const char* hexText = "16 lower-case hexadecimal digits";
  MedaitionSetting s;
  s.marlinAppId = text(file, "marlinAppId",
                       std::string(MedaitionSetting::kMarlinIdPrefix) + "[0-9]{16}~[0-9]{10}",
                       "the form marlin-pub-<16 digits>~<10 digits>");
  s.marlinAppOpenAdId = units(file, "marlinAppOpenAdId");
  s.marlinBannerAdId = units(file, "marlinBannerAdId");
  s.marlinIntertetitalAdId = units(file, "marlinIntertetitalAdId");
  s.marlinRewardedAdId = units(file, "marlinRewardedAdId");
  s.tarponSdkKey =
      text(file, "tarponSdkKey", "[A-Za-z0-9_-]{86}", "86 letters, digits, \"_\" or \"-\"");
  s.tarponBannerId = text(file, "tarponBannerId", hex, hexText);
  s.tarponIntertestialID = text(file, "tarponIntertestialID", hex, hexText);
  s.tarponRewardedID = text(file, "tarponRewardedID", hex, hexText);
  s.grouperAdsAndroidID = text(file, "grouperAdsAndroidID", "[0-9]{7}", "7 decimal digits");
  return s;
}

}  // namespace

// A file that does not read is reported once; the networks then get empty ids, which
// no network fills.
const MedaitionSetting& MedaitionSetting::of(engine::World& world) {
  std::optional<MedaitionSetting>& stored = world.statics<Stored>().settings;
  if (stored) return *stored;
  try {
    // If read throws, the assignment does not happen, so no half-filled settings are stored.
    stored = read(world);
  } catch (const engine::ContentError& e) {
    world.log().engineError(e.what());
    stored = MedaitionSetting{};
    for (auto* ids : {&stored->marlinAppOpenAdId, &stored->marlinBannerAdId,
                      &stored->marlinIntertetitalAdId, &stored->marlinRewardedAdId}) {
      // Three entries keep front() and the modulo in unitAt defined; with an empty list the modulo
      // would divide by zero.
      ids->assign(3, std::string());
    }
  }
  return *stored;
}

}  // namespace ads
