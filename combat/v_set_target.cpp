#include "combat/v_set_target.h"

namespace combat {

void vSetTarget::reflect(engine::Reflect<vSetTarget>& /*r*/) {}

}  // namespace combat
