// The controller during play: points toward the goal, health, control overlays, crosshairs,
// the fall detector and the transformation effect.
#include <algorithm>

#include "gameplay/game_manager.h"

namespace gameplay {

// Does not end the level itself; CheckGameOver has to be called for that.
void GameManager::AddPoints(int points) {
  // With a goal of 50, 45 plus 10 is stored as 50.
  currentPoints = std::min(currentPoints + points, goal());
  showPoints();
}

void GameManager::CheckGameOver() {
  if (gameOver || currentPoints < goal()) return;
  // Set before the sequence starts, so a repeated call or a fatal hit during its wait cannot start
  // another ending.
  gameOver = true;
  startSequence(LevelComplete());
}

void GameManager::SetModes() {
  // Adding 0 gains nothing but applies the cap and runs showPoints.
  if (currentMode == 0) AddPoints(0);
}

void GameManager::UpdateHealth(float amount, HealthMode healthMode) {
  switch (healthMode) {
    case HealthMode::add:
      hp = std::min(hp + amount, maxHealth);
      break;
    case HealthMode::subtract:
      // Health already at or below zero is not lowered further. The test for death comes after the
      // subtraction, so the fatal hit itself calls die.
      if (hp > 0.0f) hp -= amount;
      if (hp <= 0.0f && !gameOver) die();
      break;
    default:
      // A value outside the enum leaves both the health and the bar as they were.
      return;
  }
  // The bar takes a fraction, 40 of 100 giving 0.4, so maxHealth must not be zero.
  if (healthFill) healthFill->setFill(hp / maxHealth);
}

// Once per level: a player killed after the goal was reached neither explodes nor fails.
void GameManager::die() {
  // Only deactivates the form; the reference stays set, and the explosion below takes its position
  // from it.
  engine::setActive(currentPlayer, false);
  DisableControls();
  if (explosionParticle && currentPlayer) {
    // explosionParticle serves as a template: each death places a new instance with the template's
    // own rotation.
    world().instantiate(*explosionParticle, currentPlayer->position(),
                        explosionParticle->rotation());
  }
  gameOver = true;
  startSequence(LevelFail());
}

// --- control overlays

engine::Ref<engine::SceneObject>* GameManager::overlayOf(MyPlayerState state) {
  switch (state) {
    case MyPlayerState::Walk:
      return &robotCanvas;
    case MyPlayerState::Car:
      return &carCanvas;
    case MyPlayerState::Dragon:
      return &dragonCanvas;
    case MyPlayerState::Heli:
      return &heliCanvas;
    case MyPlayerState::Dinosaur:
      return &dinosaurCanvas;
  }
  return nullptr;
}

void GameManager::SwitchControls(MyPlayerState state) {
  const engine::Ref<engine::SceneObject>* shown = overlayOf(state);
  // An unknown state returns before anything is hidden, so the current overlay stays.
  if (shown == nullptr) return;
  for (int form = 0; form < kFormCount; ++form) {
    const engine::Ref<engine::SceneObject>* overlay = overlayOf(MyPlayerState(form));
    // The wanted overlay is skipped, so one already showing is not switched off and on again.
    if (overlay != shown) engine::setActive(*overlay, false);
  }
  engine::setActive(*shown, true);
}

void GameManager::DisableControls() {
  for (int form = 0; form < kFormCount; ++form) {
    // The dereference relies on each index below kFormCount having a case in overlayOf.
    engine::setActive(*overlayOf(MyPlayerState(form)), false);
  }
}

void GameManager::EnableControls() {
  // Only the current form's overlay comes back, although DisableControls hid all five.
  if (const engine::Ref<engine::SceneObject>* overlay = overlayOf(playerState)) {
    engine::setActive(*overlay, true);
  }
}

// --- crosshairs: the on-screen display of the weapon launchers

void GameManager::HideCrossHairs() {
  // Starts the list afresh, so repeated calls do not pile up entries.
  weaponLaunchers.clear();
  for (platform::WeaponLauncher* launcher :
       world().findAll<platform::WeaponLauncher>(/*activeOnly=*/true)) {
    weaponLaunchers.emplace_back(launcher);
    launcher->onScreenDisplay = false;
  }
}

void GameManager::ShowCrossHairs() {
  for (const engine::Ref<platform::WeaponLauncher>& launcher : weaponLaunchers) {
    if (launcher) launcher->onScreenDisplay = true;
  }
}

// --- the fall detector and the transformation effect

void GameManager::EnableFallDetect() {
  // backToRobotFrom calls this after the dragon or the helicopter, when the robot may start in
  // mid-air.
  engine::setActive(fallDetector, true);
}

void GameManager::DisableFallDetect() {
  engine::setActive(fallDetector, false);
}

void GameManager::ShowParticle() {
  if (!transformParticle) return;
  // Placed before it is activated, so the effect starts at the current form; without a player it
  // stays where it last was.
  if (currentPlayer) transformParticle->setPosition(currentPlayer->position());
  transformParticle->setActive(true);
}

void GameManager::HideParticle() {
  engine::setActive(transformParticle, false);
}

}  // namespace gameplay
