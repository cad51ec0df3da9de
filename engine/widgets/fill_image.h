#pragma once

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace engine {

// A picture asset: only its name matters to a headless engine.
struct Picture : AssetRecord {
  MECHSHIFT_TYPE(Picture);
};

// An image drawn up to a fraction of its extent, as health bars and timers are.
class FillImage final : public Component {
  MECHSHIFT_TYPE(FillImage);

 public:
  Color color{1, 1, 1, 1};
  Asset<Picture> picture;

  [[nodiscard]] float fill() const { return fill_; }
  // Kept in 0..1; NaN (a 0/0 ratio from game code) reads as empty.
  void setFill(float fill);

 private:
  float fill_ = 1.0f;
};

}  // namespace engine
