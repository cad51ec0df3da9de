#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace frontend {

// A link button any panel of the front end may use.
class LoadingScript final : public engine::Component {
  MECHSHIFT_TYPE(LoadingScript);

 public:
  void OperURL(std::string URL);
};

}  // namespace frontend
