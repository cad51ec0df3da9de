#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/scene/scene_manager.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "frontend/game_mode.h"

namespace frontend_second {

// The controller of the second set's gameplay scene: operations that its buttons and
// gameplay events call. It keeps the score, pauses and resumes, leaves the scene behind a
// loading bar, pays a completed mission's earnings with a random bonus, and offers a
// second life for a rewarded video before a failure. The last one that woke is the instance.
class GameManagerScript final : public engine::Component {
  MECHSHIFT_TYPE(GameManagerScript);

 public:
  static constexpr int kLastLevel = 15;  // the last level that Next reaches

  std::vector<engine::Ref<engine::SceneObject>> characters;
  engine::Ref<engine::SceneObject> LoadedCharacter;
  engine::Ref<engine::SceneObject> characterControl;
  engine::Ref<engine::SceneObject> VehicleControl;
  engine::Ref<engine::SceneObject> levelObjectivePanel;
  engine::Ref<engine::SceneObject> watchVideoPanel;
  engine::Ref<engine::SceneObject> currentObjective;
  engine::Ref<engine::SceneObject> pausePanel;
  engine::Ref<engine::SceneObject> levelCompletePanel;
  engine::Ref<engine::SceneObject> levelCompleteAnims;
  engine::Ref<engine::SceneObject> levelFailedPanel;
  engine::Ref<engine::SceneObject> RateUsPanel;
  engine::Ref<engine::SceneObject> loadingPanel;
  engine::Ref<engine::SceneObject> backGroundMusic;
  engine::Ref<engine::SceneObject> characterCamera;
  engine::Ref<engine::SceneObject> vehicleCamera;
  engine::Ref<engine::SceneObject> getInVehicleButton;
  engine::Ref<engine::SceneObject> specialAttackButton;
  engine::Ref<engine::SceneObject> specialBeamAttackButton;
  engine::Ref<engine::SceneObject> fightButton;
  bool isDestroyed = false;
  bool isGameStarted = false;
  bool isGamePaused = false;
  bool isLevelCompleted = false;
  bool isLevelFailed = false;
  bool isVideoWatched = false;
  int earning = 0;
  int score = 0;
  engine::Ref<engine::TextLabel> scoreText;
  int levelpref = 0;
  int activeObjectNo = 0;
  int totalEarning = 0;
  int finalScore = 0;
  int bonus = 0;
  int life = 0;
  float levelCompleteTime = 0.0f;
  float levelFailedTime = 0.0f;
  engine::Ref<engine::Slider> loadingBar;
  engine::Ref<engine::TextLabel> loadingPercentageText;
  engine::Ref<engine::TextLabel> levelObjectiveText;
  engine::Ref<engine::TextLabel> currentObjectiveText;
  engine::Ref<engine::TextLabel> earningText;
  engine::Ref<engine::TextLabel> bonusText;
  engine::Ref<engine::TextLabel> finalScoreText;
  frontend::GameMode mode = frontend::GameMode::MissionMode;

  // --- play
  void UpdateObjective(std::string objectiveTextString);
  void ObjectiveOKButton();
  void AddScore(int scoreToAdd);
  void SetButtonsOnOrOff(bool value);
  void RotatePlayerAccordingToCamera();
  void SetCharactersActive() {}
  void PauseButton();
  void Resume();
  void RateUs(std::string URL);
  void OpenURL(std::string URL);

  // --- the end of a mission and scene changes
  void Restart();
  void Home();
  void NextButton();
  void LevelCompleted();
  void AnimsForLevelCompleted();
  void LevelFailed();
  void RespawnCharacter();
  void WatchVideoPanel();
  void GameFailed();

 private:
  [[nodiscard]] bool isPlaying() const;
  [[nodiscard]] engine::SceneObject* activeCharacter();
  void askForInterstitial();
  void setListenerVolume(float volume);
  void hideControls();
  void payEarnings();
  void unlockNextLevel();
  void celebrate();
  void showEndPanel(const engine::Ref<engine::SceneObject>& panel);
  void countUp(const engine::Ref<engine::TextLabel>& label, int value);
  void leaveForScene(std::shared_ptr<engine::SceneLoad> load);
  engine::Sequence WaitForRestart();
  engine::Sequence WaitForHome();
  engine::Sequence loadingBarFor(std::shared_ptr<engine::SceneLoad> load);
  engine::Sequence WaitForLevelCompleted();
  engine::Sequence WaitForLevelFailed();
};

}  // namespace frontend_second
