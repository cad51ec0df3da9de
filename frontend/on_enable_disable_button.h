#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace frontend {

// Switches the button on its object off for good once the stored flag under prefVariable
// reads 1 (an unlock already used, a one-time offer taken).
class OnEnableDisableButton final : public engine::Component {
  MECHSHIFT_TYPE(OnEnableDisableButton);

 public:
  std::string prefVariable;

 protected:
  void update() override;
};

}  // namespace frontend
