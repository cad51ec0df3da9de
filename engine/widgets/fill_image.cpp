#include "engine/widgets/fill_image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Picture::reflect(Reflect<Picture>& /*r*/) {}

void FillImage::reflect(Reflect<FillImage>& r) {
  r.property("fill", &FillImage::fill, &FillImage::setFill)
      .field("color", &FillImage::color)
      .field("picture", &FillImage::picture);
}

void FillImage::setFill(float fill) {
  fill_ = std::isnan(fill) ? 0.0f : std::clamp(fill, 0.0f, 1.0f);
}

}  // namespace engine
