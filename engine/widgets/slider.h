#pragma once

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace engine {

// A value between a minimum and a maximum, optionally whole numbers only (volume, levels).
class Slider final : public Component {
  MECHSHIFT_TYPE(Slider);

 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;

  [[nodiscard]] float value() const { return value_; }
  // Rounded first when whole numbers only, then kept within the bounds; NaN reads as the minimum.
  void setValue(float value);
  [[nodiscard]] float min() const { return minValue; }
  void setMin(float min);
  [[nodiscard]] float max() const { return maxValue; }
  void setMax(float max);

 private:
  float value_ = 0.0f;
};

}  // namespace engine
