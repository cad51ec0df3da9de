/*
 * Lets the player choose a mode and moves on to the next screen straight away. A click is checked
 * against the highlighters, recorded in the world's statics, shown, and passed to OnNext. Forward
 * and back share one set of transition parts and differ in the link they follow, and back also
 * asks for an interstitial first.
 */
#include "frontend_second/mode_selection.h"

#include "ads/ads_plugin_script.h"
#include "frontend_second/content_index.h"
#include "frontend_second/sounds.h"

namespace frontend_second {

void ModeSelection::reflect(engine::Reflect<ModeSelection>& r) {
  r.field("modeHighlighters", &ModeSelection::modeHighlighters)
      .field("backBtn", &ModeSelection::backBtn)
      .field("loadingFiller", &ModeSelection::loadingFiller)
      .field("percentText", &ModeSelection::percentText)
      .field("loadingScreen", &ModeSelection::loadingScreen)
      .field("screen", &ModeSelection::screen)
      .staticField("modeNumber", &Statics::modeNumber)
      .op("OnModeClick", &ModeSelection::OnModeClick)
      .op("OnNext", &ModeSelection::OnNext)
      .op("OnBack", &ModeSelection::OnBack);
}

void ModeSelection::onEnable() {
  addBackHandler(backBtn, this, &ModeSelection::OnBack);
  // No highlighter has index -1, so this turns all of them off and the screen opens with no mode
  // marked.
  highlightOnly(modeHighlighters, -1);
}

// A mode the scene has no highlight for is its mistake: nothing happens.
void ModeSelection::OnModeClick(int no) {
  if (!indexInScene(*this, "OnModeClick", no, modeHighlighters, "modeHighlighters")) return;
  world().statics<Statics>().modeNumber = no;
  highlightOnly(modeHighlighters, no);
  normalClick(world());
  OnNext();
}

void ModeSelection::OnNext() {
  leaveScreen(*this, screen, transition(), &Screens::nextScreen);
  progressionClick(world());
}

void ModeSelection::OnBack() {
  if (auto* ads = ads::AdsPluginScript::Instance(world())) ads->ShowInterstitial();
  leaveScreen(*this, screen, transition(), &Screens::previousScreen);
  normalClick(world());
}

}  // namespace frontend_second
