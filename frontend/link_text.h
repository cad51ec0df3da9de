#pragma once

#include <string>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"

namespace frontend {

// A text that opens a link when tapped: the privacy policy of the ad service, or the
// address the text itself shows.
class LinkText final : public engine::Component {
  MECHSHIFT_TYPE(LinkText);

 public:
  std::string privacyPolicy;
  bool isPrivacyPolicy = false;

  void OnPointerClick();

 protected:
  void start() override;
  void onPointerClick() override { OnPointerClick(); }
};

}  // namespace frontend
