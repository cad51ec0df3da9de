// The second gameplay controller's registration and its operations during play.
#include "frontend_second/game_manager_script.h"

#include <fmt/format.h>

#include "ads/ads_plugin_script.h"
#include "engine/audio/audio_mixer.h"
#include "engine/camera/camera.h"
#include "engine/store/store.h"
#include "engine/tween/tween_animation.h"
#include "frontend_second/content_index.h"
#include "shared/audio_script.h"
#include "shared/progress_keys.h"

namespace frontend_second {

// The quoted names are given to the engine separately from the members, so renaming a member here
// does not rename what the engine knows it by. A new field or operation needs its own entry to be
// reachable through reflection.
void GameManagerScript::reflect(engine::Reflect<GameManagerScript>& r) {
  using G = GameManagerScript;
  // TakeLatest, unlike the robot shop's KeepFirst, lets a newer controller replace the earlier one
  // as the instance.
  r.singleton(engine::SingletonRule::TakeLatest)
      .field("characters", &G::characters)
      .field("LoadedCharacter", &G::LoadedCharacter)
      .field("characterControl", &G::characterControl)
      .field("VehicleControl", &G::VehicleControl)
      .field("levelObjectivePanel", &G::levelObjectivePanel)
      .field("watchVideoPanel", &G::watchVideoPanel)
      .field("currentObjective", &G::currentObjective)
      .field("pausePanel", &G::pausePanel)
      .field("levelCompletePanel", &G::levelCompletePanel)
      .field("levelCompleteAnims", &G::levelCompleteAnims)
      .field("levelFailedPanel", &G::levelFailedPanel)
      .field("RateUsPanel", &G::RateUsPanel)
      .field("loadingPanel", &G::loadingPanel)
      .field("backGroundMusic", &G::backGroundMusic)
      .field("characterCamera", &G::characterCamera)
      .field("vehicleCamera", &G::vehicleCamera)
      .field("getInVehicleButton", &G::getInVehicleButton)
      .field("specialAttackButton", &G::specialAttackButton)
      .field("specialBeamAttackButton", &G::specialBeamAttackButton)
      .field("fightButton", &G::fightButton)
      .field("isDestroyed", &G::isDestroyed)
      .field("isGameStarted", &G::isGameStarted)
      .field("isGamePaused", &G::isGamePaused)
      .field("isLevelCompleted", &G::isLevelCompleted)
      .field("isLevelFailed", &G::isLevelFailed)
      .field("isVideoWatched", &G::isVideoWatched)
      .field("earning", &G::earning)
      .field("score", &G::score)
      .field("scoreText", &G::scoreText)
      .field("levelpref", &G::levelpref)
      .field("activeObjectNo", &G::activeObjectNo)
      .field("totalEarning", &G::totalEarning)
      .field("finalScore", &G::finalScore)
      .field("bonus", &G::bonus)
      .field("life", &G::life)
      .field("levelCompleteTime", &G::levelCompleteTime)
      .field("levelFailedTime", &G::levelFailedTime)
      .field("loadingBar", &G::loadingBar)
      .field("loadingPercentageText", &G::loadingPercentageText)
      .field("levelObjectiveText", &G::levelObjectiveText)
      .field("currentObjectiveText", &G::currentObjectiveText)
      .field("earningText", &G::earningText)
      .field("bonusText", &G::bonusText)
      .field("finalScoreText", &G::finalScoreText)
      .field("mode", &G::mode)
      .op("UpdateObjective", &G::UpdateObjective)
      .op("ObjectiveOKButton", &G::ObjectiveOKButton)
      .op("AddScore", &G::AddScore)
      .op("SetButtonsOnOrOff", &G::SetButtonsOnOrOff)
      .op("RotatePlayerAccordingToCamera", &G::RotatePlayerAccordingToCamera)
      .op("RespawnCharacter", &G::RespawnCharacter)
      .op("SetCharactersActive", &G::SetCharactersActive)
      .op("PauseButton", &G::PauseButton)
      .op("Resume", &G::Resume)
      .op("Restart", &G::Restart)
      .op("Home", &G::Home)
      .op("NextButton", &G::NextButton)
      .op("LevelCompleted", &G::LevelCompleted)
      .op("AnimsForLevelCompleted", &G::AnimsForLevelCompleted)
      .op("LevelFailed", &G::LevelFailed)
      .op("WatchVideoPanel", &G::WatchVideoPanel)
      .op("GameFailed", &G::GameFailed)
      .op("RateUs", &G::RateUs)
      .op("OpenURL", &G::OpenURL);
}

// The objective is written on the panel and on the display shown during play, where the
// player reads it.
void GameManagerScript::UpdateObjective(std::string objectiveTextString) {
  if (levelObjectiveText) levelObjectiveText->text = objectiveTextString;
  if (currentObjectiveText) currentObjectiveText->text = objectiveTextString;
  // Only the panel is opened here. The display used in play is switched on by ObjectiveOKButton,
  // and neither the started flag nor the clock is touched, so a new objective can also arrive in
  // mid-mission.
  engine::setActive(levelObjectivePanel, true);
}

void GameManagerScript::ObjectiveOKButton() {
  // From here isPlaying can be true, which is what lets PauseButton work. Pressing OK for a later
  // objective just sets the same states again.
  isGameStarted = true;
  engine::setActive(levelObjectivePanel, false);
  engine::setActive(currentObjective, true);
  engine::setActive(backGroundMusic, true);
}

void GameManagerScript::AddScore(int scoreToAdd) {
  // The score is counted before the label is looked at, so points are kept even in a scene without
  // one. A negative amount lowers the score, and there is no floor at 0.
  score += scoreToAdd;
  if (!scoreText) return;
  // The animation sits on the label's own object and is optional. Restarting it lets quick
  // successive scores each show the effect from its beginning; going from 40 by 25, the label then
  // reads 65.
  if (auto* pop = scoreText->sceneObject().find<engine::TweenAnimation>()) pop->Restart();
  scoreText->text = std::to_string(score);
}

// Covers the three attack buttons together; the button for getting into a vehicle is not part of
// the group and keeps its state.
void GameManagerScript::SetButtonsOnOrOff(bool value) {
  engine::setActive(specialAttackButton, value);
  engine::setActive(specialBeamAttackButton, value);
  engine::setActive(fightButton, value);
}

void GameManagerScript::RotatePlayerAccordingToCamera() {
  engine::SceneObject* character = activeCharacter();
  const engine::Camera* camera = engine::mainCamera(world());
  // Either may be missing: the character through an index out of range, which activeCharacter has
  // already logged, or the camera when the world has no main one. The character then keeps its
  // rotation.
  if (character == nullptr || camera == nullptr) return;
  const float yaw = camera->sceneObject().eulerAngles().y;
  // Only the camera's turn about the vertical axis is taken over, so the character stays upright.
  // A camera at (20, 135, 0) gives a character at (0, 135, 0).
  character->setEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
}

void GameManagerScript::PauseButton() {
  // A second press during a pause would otherwise ask for another interstitial. Before the
  // objective is accepted, or after the mission has ended, pausing does nothing.
  if (isGamePaused || !isPlaying()) return;
  askForInterstitial();
  setListenerVolume(0.0f);
  engine::setActive(pausePanel, true);
  isGamePaused = true;
  // Stops game time; it stays stopped until something sets the scale again, as Resume does.
  world().clock().setTimeScale(0.0f);
}

// Sets fixed values and does not restore saved ones: volume and time scale both become 1, whatever
// they were before the pause. There is no test for being paused, so a call at another time applies
// the same values.
void GameManagerScript::Resume() {
  setListenerVolume(1.0f);
  engine::setActive(pausePanel, false);
  isGamePaused = false;
  world().clock().setTimeScale(1.0f);
}

void GameManagerScript::RateUs(std::string URL) {
  shared::clickSound(world());
  // The flag records that the button was pressed, not that a rating was given, and it is written
  // before the address is opened.
  world().store().setInt(progress::RateUs, 1);
  world().app().openUrl(std::move(URL));
}

void GameManagerScript::OpenURL(std::string URL) {
  shared::clickSound(world());
  // The same as RateUs but without the stored flag, for links that need no record. The string is
  // moved because it is not used again.
  world().app().openUrl(std::move(URL));
}

// Started, and neither completed nor failed.
bool GameManagerScript::isPlaying() const {
  // A paused mission still counts as playing, which is why PauseButton tests isGamePaused
  // separately.
  return isGameStarted && !isLevelCompleted && !isLevelFailed;
}

// The character in play; an index the scene or a caller drives outside `characters` is
// logged and names none.
engine::SceneObject* GameManagerScript::activeCharacter() {
  // With three characters, 0 to 2 pass, while 3 or -1 logs an error and gives null. The check runs
  // on each call, so a caller that repeats with a bad index logs each time. Callers have to test
  // the result before using it.
  if (!indexInScene(*this, "activeObjectNo", activeObjectNo, characters, "characters")) {
    return nullptr;
  }
  return characters[static_cast<size_t>(activeObjectNo)].get();
}

void GameManagerScript::askForInterstitial() {
  // Without an ad service this does nothing and the caller goes on as usual, so pausing does not
  // depend on ads.
  if (auto* ads = ads::AdsPluginScript::Instance(world())) ads->ShowInterstitial();
}

void GameManagerScript::setListenerVolume(float volume) {
  // The mixer is looked up on each call and may be absent, in which case the volume request is
  // dropped. PauseButton passes 0 to mute and Resume passes 1.
  if (auto* mixer = world().findService<engine::AudioMixer>()) mixer->setListenerVolume(volume);
}

}  // namespace frontend_second
