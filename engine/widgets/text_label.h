#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace engine {

// A line or block of text on screen; with rich text, tags such as <color=red> style it.
class TextLabel final : public Component {
  MECHSHIFT_TYPE(TextLabel);

 public:
  std::string text;
  Color color{1, 1, 1, 1};
  bool richText = true;
};

}  // namespace engine
