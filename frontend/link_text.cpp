/*
 * Chooses the address at tap time: the flag selects privacyPolicy, otherwise the text of the label
 * is used, and with no label nothing opens.
 */
#include "frontend/link_text.h"

#include "ads/ads_plugin_script.h"
#include "engine/widgets/text_label.h"

namespace frontend {

void LinkText::reflect(engine::Reflect<LinkText>& r) {
  r.field("privacyPolicy", &LinkText::privacyPolicy)
      .field("isPrivacyPolicy", &LinkText::isPrivacyPolicy)
      .op("OnPointerClick", &LinkText::OnPointerClick);
}

void LinkText::start() {
  // The ad script's address replaces the one set in the scene, which stays only when there is no
  // ad script.
  if (auto* ads = ads::AdsPluginScript::Instance(world())) privacyPolicy = ads->privacyPolicyURL;
}

void LinkText::OnPointerClick() {
  if (isPrivacyPolicy) {
    world().app().openUrl(privacyPolicy);
  } else if (auto* label = find<engine::TextLabel>()) {
    world().app().openUrl(label->text);
  }
}

}  // namespace frontend
