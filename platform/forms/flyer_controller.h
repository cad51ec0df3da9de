#pragma once

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace platform {

// The flying forms (dragon, helicopter): always flying forward at flySpeed; "Horizontal" turns
// the heading, "Vertical" climbs (positive) or dives, and the height stays within
// minAltitude..maxAltitude (a form placed outside is brought inside on its first frame).
class FlyerController final : public engine::Component {
  MECHSHIFT_TYPE(FlyerController);

 public:
  float flySpeed = 12.0f;     // units per second
  float turnSpeed = 90.0f;    // degrees per second at full stick
  float climbSpeed = 6.0f;    // units per second at full stick
  float minAltitude = 2.0f;   // world height
  float maxAltitude = 40.0f;  // world height

 protected:
  void update() override;
};

}  // namespace platform
