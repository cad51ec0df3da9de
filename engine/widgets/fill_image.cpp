/*
 * Registers the image's fields; fill goes through its setter, so a reflected write is clamped like
 * a direct one.
 */
#include "engine/widgets/fill_image.h"

#include "engine/core/math.h"

namespace engine {

void Picture::reflect(Reflect<Picture>& /*r*/) {}

void FillImage::reflect(Reflect<FillImage>& r) {
  r.property("fill", &FillImage::fill, &FillImage::setFill)
      .field("color", &FillImage::color)
      .field("picture", &FillImage::picture);
}

void FillImage::setFill(float fill) {
  fill_ = clamp01(fill);
}

}  // namespace engine
