#pragma once

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace engine {

// A value between a minimum and a maximum, optionally whole numbers only (volume, levels).
// Whatever writes it (a setter, a scene file in any key order, a script), the value stays
// within the bounds and is whole when it must be.
class Slider final : public Component {
  MECHSHIFT_TYPE(Slider);

 public:
  [[nodiscard]] float value() const { return value_; }
  // Rounded first when whole numbers only, then kept within the bounds; NaN reads as the minimum.
  void setValue(float value);
  [[nodiscard]] float min() const { return min_; }
  void setMin(float min);
  [[nodiscard]] float max() const { return max_; }
  void setMax(float max);
  [[nodiscard]] bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool whole);

 private:
  void keepInRange();

  float value_ = 0.0f;
  float min_ = 0.0f;
  float max_ = 1.0f;
  bool wholeNumbers_ = false;
};

}  // namespace engine
