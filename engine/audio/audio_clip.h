#pragma once

#include "engine/reflect/reflect.h"

namespace engine {

// A sound asset; headless, only its length matters (how long a source stays playing).
struct AudioClip : AssetRecord {
  MECHSHIFT_TYPE(AudioClip);

 public:
  float length = 0.0f;  // seconds
};

}  // namespace engine
