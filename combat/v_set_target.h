#pragma once

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace combat {

// Marks the object a camera or a minimap may be pointed at; it has no behaviour of its own.
class vSetTarget final : public engine::Component {
  MECHSHIFT_TYPE(vSetTarget);
};

}  // namespace combat
