#include "ads/ads_plugin_script.h"
#include "engine/core/modules.h"

namespace ads {

void registerModule(engine::Modules& modules) {
  modules.types<AdsPluginScript>();
}

}  // namespace ads
