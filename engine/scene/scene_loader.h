#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace engine {

// Loads a scene of the build (by name or alias) when it starts: all a boot scene does.
class SceneLoader final : public Component {
  MECHSHIFT_TYPE(SceneLoader);

 public:
  std::string sceneName;

 protected:
  void start() override;
};

}  // namespace engine
