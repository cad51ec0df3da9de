#include "engine/widgets/slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::reflect(Reflect<Slider>& r) {
  r.field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .property("value", &Slider::value, &Slider::setValue)
      .property("min", &Slider::min, &Slider::setMin)
      .property("max", &Slider::max, &Slider::setMax);
}

void Slider::setValue(float value) {
  if (std::isnan(value)) value = minValue;
  if (wholeNumbers) value = std::round(value);
  // A maximum below the minimum collapses the range onto the minimum.
  value_ = std::clamp(value, minValue, std::max(minValue, maxValue));
}

void Slider::setMin(float min) {
  minValue = min;
  setValue(value_);
}

void Slider::setMax(float max) {
  maxValue = max;
  setValue(value_);
}

}  // namespace engine
