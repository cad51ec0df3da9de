#pragma once

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/widgets/text_label.h"

namespace combat {

// A frame-rate readout on a text label: frames per update interval, coloured red below 30,
// yellow from 30 to 50 and green above.
class FPS final : public engine::Component {
  MECHSHIFT_TYPE(FPS);

 public:
  static constexpr int kTargetFrameRate = 1000;
  static constexpr int kLow = 30;   // below: red
  static constexpr int kHigh = 50;  // above: green

  float UpdateInterval = 1.0f;
  engine::Ref<engine::TextLabel> text;
  int frames = 0;

  void UpdateFPS();

 protected:
  void start() override;
  void update() override { ++frames; }
};

}  // namespace combat
