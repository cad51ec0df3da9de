#pragma once

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace combat {

enum class DisableType { destroy, disable };

// Each time it is enabled, its object goes after life seconds of game time: destroyed, or
// only deactivated (then enabling it again starts a new wait).
class DisableDestroyAfterTime final : public engine::Component {
  MECHSHIFT_TYPE(DisableDestroyAfterTime);

 public:
  float life = 3.0f;
  DisableType type = DisableType::destroy;

  engine::Sequence SetActive(float seconds);

 protected:
  void onEnable() override;
};

}  // namespace combat

MECHSHIFT_ENUM(combat::DisableType, {"destroy", combat::DisableType::destroy},
               {"disable", combat::DisableType::disable});
