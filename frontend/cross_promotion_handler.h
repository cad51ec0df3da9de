#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace frontend {

// A button that opens another app's store page.
class CrossPromotionHandler final : public engine::Component {
  MECHSHIFT_TYPE(CrossPromotionHandler);

 public:
  std::string playstoreLink;

  void OpenLink();

 protected:
  void start() override;
};

}  // namespace frontend
