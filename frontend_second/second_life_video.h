#pragma once

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace frontend_second {

// The reward listener of the second-life video offer: while the offer is shown, a rewarded
// video that pays gives the character in play its second life.
class SecondLifeVideo final : public engine::Component {
  MECHSHIFT_TYPE(SecondLifeVideo);

 public:
  void GiveSecondLife();

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace frontend_second
