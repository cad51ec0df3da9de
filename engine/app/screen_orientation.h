#pragma once

#include "engine/reflect/reflect.h"

namespace engine {

// How the screen is turned; sent along with some platform requests.
enum class ScreenOrientation {
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  AutoRotation
};

}  // namespace engine

MECHSHIFT_ENUM(engine::ScreenOrientation, {"Portrait", engine::ScreenOrientation::Portrait},
               {"PortraitUpsideDown", engine::ScreenOrientation::PortraitUpsideDown},
               {"LandscapeLeft", engine::ScreenOrientation::LandscapeLeft},
               {"LandscapeRight", engine::ScreenOrientation::LandscapeRight},
               {"AutoRotation", engine::ScreenOrientation::AutoRotation});
