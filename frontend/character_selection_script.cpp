/*
 * Runs the shop's row of characters, showing one at a time by a static index while the store
 * records which are owned. The arrows move the index through browse and showCharacter, which
 * refreshes the stat bars, the lock widgets and the price label. Next opens the unlock panel for a
 * character not owned, and otherwise stores the selection and leaves; Yes on that panel buys
 * through BuyButton. Leaving in either direction goes through the same loading sequence. On each
 * update the camera glides toward its viewing point and the earnings text is set from the store.
 */
#include "frontend/character_selection_script.h"

#include <algorithm>

#include <fmt/format.h>

#include "ads/ads_plugin_script.h"
#include "engine/core/math.h"
#include "engine/store/store.h"
#include "engine/tween/tweens.h"
#include "frontend/panel_transitions.h"
#include "shared/audio_script.h"
#include "shared/coins.h"
#include "shared/progress_keys.h"

namespace frontend {

namespace {
constexpr float kGlideRate = 5.0f;       // of the way to the viewing point per second
constexpr float kCameraStandOff = 0.4f;  // behind the viewing point, along the view
constexpr float kStatSeconds = 0.5f;
constexpr float kBalanceSeconds = 0.4f;
}  // namespace

void characterSelectionScript::reflect(engine::Reflect<characterSelectionScript>& r) {
  using C = characterSelectionScript;
  r.field("characterCameraPoint", &C::characterCameraPoint)
      .field("previousPanel", &C::previousPanel)
      .field("nextPanel", &C::nextPanel)
      .field("loadingPanel", &C::loadingPanel)
      .field("price", &C::price)
      .field("lockedImage", &C::lockedImage)
      .field("insufficientCashPanel", &C::insufficientCashPanel)
      .field("unlockPanel", &C::unlockPanel)
      .field("buyButton", &C::buyButton)
      .field("leftArrow", &C::leftArrow)
      .field("rightArrow", &C::rightArrow)
      .field("characters", &C::characters)
      .field("loadingBar", &C::loadingBar)
      .field("healthBar", &C::healthBar)
      .field("powerBar", &C::powerBar)
      .field("defenseBar", &C::defenseBar)
      .field("mainCamera", &C::mainCamera)
      .field("timeToLoad", &C::timeToLoad)
      .field("loadingPercentageText", &C::loadingPercentageText)
      .field("Earning", &C::Earning)
      .field("Cash", &C::Cash)
      .field("cameraOffset", &C::cameraOffset)
      .staticField("characterIndex", &Statics::characterIndex)
      .op("LeftButtonFun", &C::LeftButtonFun)
      .op("RightButtonFun", &C::RightButtonFun)
      .op("Next", &C::Next)
      .op("BuyButton", &C::BuyButton)
      .op("Yes", &C::Yes)
      .op("NO", &C::NO)
      .op("OK", &C::OK)
      .op("Back", &C::Back)
      .op("DoLoadingAnimation", &C::DoLoadingAnimation)
      .op("OpenURL", &C::OpenURL);
}

void characterSelectionScript::wake() {
  // Replaces whatever the scene put in this field.
  mainCamera = engine::mainCamera(world());
  CheckLocks();
}

// Every opening starts again at character 0, which is always owned.
void characterSelectionScript::onEnable() {
  engine::PersistentStore& store = world().store();
  // The stored selection counts from 1 while the index counts from 0, so this 1 means character 0.
  store.setInt(progress::Selectedcharacter, 1);
  engine::setActive(leftArrow, false);
  Deactivateall();
  engine::setActive(rightArrow, true);
  // Reset before the reaction and the stat bars, which both look the character up through the
  // index.
  characterIndex() = 0;
  CharacterReact();
  SpecsChecker();
  if (!characters.empty()) engine::setActive(characters.front(), true);
  // Has to come before CheckLocks, which would otherwise show the first character as locked when
  // the store does not yet hold it as owned.
  store.setInt(progress::characterOwned(0), 1);
  CheckLocks();
}

void characterSelectionScript::update() {
  glideCamera();
  if (Earning) Earning->text = fmt::format("{}$", world().store().getInt(progress::TotalEarning));
}

void characterSelectionScript::glideCamera() {
  if (!mainCamera || !characterCameraPoint) return;
  engine::SceneObject& camera = mainCamera->sceneObject();
  // At 60 frames a second this is 5/60, a twelfth of the remaining way. The cap matters for frames
  // longer than 0.2 seconds, which would carry the camera past its target.
  const float t = std::min(1.0f, world().clock().deltaTime() * kGlideRate);
  // The stand-off uses the camera's own forward direction, so the target shifts a little as the
  // rotation below turns toward the viewing point.
  const glm::vec3 target =
      characterCameraPoint->position() - camera.forward() * kCameraStandOff + cameraOffset;
  camera.setPosition(camera.position() + (target - camera.position()) * t);
  camera.setRotation(engine::nlerp(camera.rotation(), characterCameraPoint->rotation(), t));
}

characterInfo* characterSelectionScript::shownInfo() {
  const int index = characterIndex();
  // An index outside the row, as with an empty list, gives null, and so does an unset model.
  // Callers have to check; BuyButton takes null as a refused purchase.
  if (index < 0 || static_cast<size_t>(index) >= characters.size()) return nullptr;
  const auto& model = characters[static_cast<size_t>(index)];
  return model ? model->find<characterInfo>() : nullptr;
}

bool characterSelectionScript::shownIsOwned() {
  return world().store().getInt(progress::characterOwned(characterIndex())) != 0;
}

// Sets the lock image, price and buy button from the stored ownership, so it has to run again
// after the index or the ownership changes.
void characterSelectionScript::CheckLocks() {
  engine::setActive(lockedImage, false);
  if (shownIsOwned()) {
    engine::setActive(price, false);
    engine::setActive(lockedImage, false);
    engine::setActive(buyButton, false);
  } else {
    engine::setActive(buyButton, true);
    engine::setActive(lockedImage, true);
    engine::setActive(price, true);
  }
}

void characterSelectionScript::SpecsChecker() {
  const characterInfo* info = shownInfo();
  // Without stats to show, the bars keep the values of the character before.
  if (info == nullptr) return;
  // Fast browsing can leave earlier tweens running on the same bars. The newest one started last,
  // so it writes last in each frame and its stats are the ones that remain.
  auto& tweens = world().service<engine::Tweens>();
  if (healthBar)
    tweens.tweenValue(*healthBar, static_cast<float>(info->health), kStatSeconds, true);
  if (powerBar) tweens.tweenValue(*powerBar, static_cast<float>(info->power), kStatSeconds, true);
  if (defenseBar)
    tweens.tweenValue(*defenseBar, static_cast<float>(info->defense), kStatSeconds, true);
}

void characterSelectionScript::CharacterReact() {
  if (characterInfo* info = shownInfo()) info->CharacterReact();
}

void characterSelectionScript::Deactivateall() {
  for (const auto& model : characters) engine::setActive(model, false);
}

void characterSelectionScript::LeftButtonFun() {
  browse(-1);
  engine::setActive(rightArrow, true);
  // Read after browse has moved the index: stepping from 1 to 0 hides the arrow.
  engine::setActive(leftArrow, characterIndex() != 0);
}

void characterSelectionScript::RightButtonFun() {
  browse(+1);
  engine::setActive(leftArrow, true);
  // With 4 characters the arrow goes at index 3, where 3 + 1 equals the size.
  engine::setActive(rightArrow, static_cast<size_t>(characterIndex()) + 1 != characters.size());
}

// One step along the row, never past either end.
void characterSelectionScript::browse(int step) {
  Deactivateall();
  shared::arrowSound(world());
  const int next = characterIndex() + step;
  // At either end the index stays as it is, and the call below shows the same character again,
  // since Deactivateall has just hidden it.
  if (next >= 0 && static_cast<size_t>(next) < characters.size()) characterIndex() = next;
  showCharacter(characterIndex());
}

void characterSelectionScript::showCharacter(int index) {
  if (index >= 0 && static_cast<size_t>(index) < characters.size()) {
    engine::setActive(characters[static_cast<size_t>(index)], true);
  }
  CharacterReact();
  SpecsChecker();
  CheckLocks();
  if (const characterInfo* info = shownInfo(); info != nullptr && Cash) {
    Cash->text = fmt::format(" BUY IN {} $ ", info->price);
  }
}

void characterSelectionScript::Next() {
  if (!shownIsOwned()) {
    shared::clickSound(world());
    engine::setActive(unlockPanel, true);
    return;
  }
  // Stored counting from 1: index 2 is written as 3.
  world().store().setInt(progress::Selectedcharacter, characterIndex() + 1);
  Deactivateall();
  DoLoadingAnimation(nextPanel);
  shared::playButtonSound(world());
}

// Buying an owned character, or with fewer coins than the price, charges nothing and says
// there is not enough cash.
void characterSelectionScript::BuyButton() {
  shared::clickSound(world());
  const characterInfo* info = shownInfo();
  engine::PersistentStore& store = world().store();
  progress::Coins coins(world());
  // Lives until the function returns, so that taking the coins and recording the ownership both
  // happen within the one group.
  const engine::PersistentStore::WriteGroup purchase(store);
  // The order matters: info is checked before its price is read, and ownership before take, which
  // charges the coins when it succeeds. An owned character therefore never reaches the charge.
  if (info == nullptr || shownIsOwned() ||
      !coins.take(info->price, progress::CoinCause::Purchase)) {
    engine::setActive(insufficientCashPanel, true);
    return;
  }
  store.setInt(progress::characterOwned(characterIndex()), 1);
  const int left = coins.balance();
  if (Earning) {
    Earning->text = fmt::format("{}$", left);
    world().service<engine::Tweens>().tweenText(*Earning, fmt::format(" {} $ ", left),
                                                kBalanceSeconds, true,
                                                engine::ScrambleMode::Numerals, "00");
  }
  engine::setActive(buyButton, false);
}

void characterSelectionScript::Yes() {
  // The purchase may be refused, which opens the insufficient cash panel. The unlock panel closes
  // either way, and CheckLocks then shows whatever ownership came of it.
  BuyButton();
  shared::clickSound(world());
  engine::setActive(unlockPanel, false);
  CheckLocks();
}

void characterSelectionScript::NO() {
  shared::clickSound(world());
  engine::setActive(unlockPanel, false);
  CheckLocks();
}

void characterSelectionScript::OK() {
  shared::clickSound(world());
  engine::setActive(insufficientCashPanel, false);
}

void characterSelectionScript::Back() {
  shared::clickSound(world());
  // With no ads instance the interstitial is skipped, and the way back starts all the same.
  if (auto* ads = ads::AdsPluginScript::Instance(world())) ads->ShowInterstitial();
  DoLoadingAnimation(previousPanel);
}

void characterSelectionScript::DoLoadingAnimation(engine::Ref<engine::SceneObject> panel) {
  startSequence(WaitForLoading(panel));
}

void characterSelectionScript::OpenURL(std::string url) {
  openLink(world(), url);
}

engine::Sequence characterSelectionScript::WaitForLoading(engine::Ref<engine::SceneObject> panel) {
  // This is a plain function that returns another's sequence, so the bar is emptied during the
  // call itself, before startSequence is given the transition.
  setBar(loadingBar, 0.0f);
  return panelTransition(world(), {loadingBar, timeToLoad, panel, &sceneObject(), loadingPanel,
                                   loadingPercentageText});
}

}  // namespace frontend
