#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace frontend {

// Hides its own object once the stored flag under prefVariable reads 1; hidden, it checks
// no more.
class OnEnableDisableDialogues final : public engine::Component {
  MECHSHIFT_TYPE(OnEnableDisableDialogues);

 public:
  std::string prefVariable;

 protected:
  void update() override;
};

}  // namespace frontend
