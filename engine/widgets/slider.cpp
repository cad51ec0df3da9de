/*
 * Keeps a slider's value within its bounds: each setter stores its argument as given, then calls
 * keepInRange, which is also registered as the invariant for reflected fields.
 */
#include "engine/widgets/slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::reflect(Reflect<Slider>& r) {
  r.field("value", &Slider::value_)
      .field("min", &Slider::min_)
      .field("max", &Slider::max_)
      .field("wholeNumbers", &Slider::wholeNumbers_)
      .invariant(&Slider::keepInRange);
}

void Slider::keepInRange() {
  // The clamp alone would let NaN through, since comparisons with it are false.
  if (std::isnan(value_)) value_ = min_;
  if (wholeNumbers_) value_ = std::round(value_);
  // A maximum below the minimum collapses the range onto the minimum.
  value_ = std::clamp(value_, min_, std::max(min_, max_));
}

void Slider::setValue(float value) {
  value_ = value;
  keepInRange();
}

void Slider::setMin(float min) {
  // Raising the minimum to 0.5 lifts a value of 0.2 to 0.5; lowering it again does not bring 0.2
  // back.
  min_ = min;
  keepInRange();
}

void Slider::setMax(float max) {
  max_ = max;
  keepInRange();
}

void Slider::setWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  keepInRange();
}

}  // namespace engine
