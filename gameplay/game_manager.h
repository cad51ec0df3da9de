/*
 * Runs a gameplay scene from shared state that the level's other pieces reach through
 * PlayController and LevelPayout. Points and damage come in through AddPoints, CheckGameOver and
 * UpdateHealth; reaching the goal starts LevelComplete and losing all health starts LevelFail,
 * with gameOver letting only the first of them through. Form switches run as sequences that hide
 * every form, wait for the effect and then bring playerState, currentPlayer, camera, minimap and
 * control overlay back into step. Restart, Home and NextLevel all leave through Loading.
 */
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/reflect/reflect.h"
#include "engine/scene/scene_manager.h"
#include "engine/widgets/fill_image.h"
#include "engine/widgets/text_label.h"
#include "gameplay/level_data.h"
#include "gameplay/level_payout.h"
#include "gameplay/play_controller.h"
#include "platform/minimap/minimap.h"
#include "platform/weapons/weapon_launcher.h"

namespace gameplay {

// Must match the number of MyPlayerState values: loops cast 0 to 4 to that enum, and
// DisableControls dereferences the overlay found for each.
inline constexpr int kFormCount = 5;

// The controller of a gameplay scene: start-up and objective, points toward the level's
// goal, the player's health, control overlays and crosshairs; the level end, pause and
// scene changes; and the switches between the player's forms. One per scene.
class GameManager final : public engine::Component, public PlayController, public LevelPayout {
  MECHSHIFT_TYPE(GameManager);

 public:
  // Changes before currentPlayer does: during the wait of a switch to a vehicle it already names
  // the vehicle, while currentPlayer is still the robot.
  MyPlayerState playerState = MyPlayerState::Walk;
  engine::Ref<engine::SceneObject> currentPlayer;
  engine::Ref<platform::Minimap> miniMap;
  // Loading also keeps its own copy for the final wait, so that wait does not depend on this
  // member staying unchanged.
  std::shared_ptr<engine::SceneLoad> asyncLevelLoad;
  engine::Asset<LevelDataSO> levelData;
  // Capped at goal() by AddPoints, so a finished level holds exactly the goal.
  int currentPoints = 0;
  // Adding stops at maxHealth, but subtracting has no floor: 10 less 25 leaves -15.
  float hp = 100.0f;
  float maxHealth = 100.0f;
  engine::Ref<engine::SceneObject> explosionParticle;
  int currentLevel = 0;
  int currentMode = 0;
  // Set before either ending starts its two-second wait, so no second ending begins meanwhile;
  // Pause does nothing once it is set.
  bool gameOver = false;
  // Entry 0 is the robot, from which each vehicle takes its place; Car is 1 and Dinosaur 4.
  std::array<engine::Ref<engine::SceneObject>, kFormCount> players;
  engine::Ref<engine::SceneObject> generalCanvas;
  engine::Ref<engine::SceneObject> robotCanvas;
  engine::Ref<engine::SceneObject> carCanvas;
  engine::Ref<engine::SceneObject> dragonCanvas;
  engine::Ref<engine::SceneObject> heliCanvas;
  engine::Ref<engine::SceneObject> dinosaurCanvas;
  engine::Ref<engine::SceneObject> loadingCanvas;
  engine::Ref<engine::SceneObject> objectivePanel;
  engine::Ref<engine::SceneObject> pauseScreen;
  engine::Ref<engine::SceneObject> winScreen;
  engine::Ref<engine::SceneObject> failScreen;
  engine::Ref<engine::FillImage> loadingFiller;
  engine::Ref<engine::TextLabel> percentText;
  // Off while the car is driven, on for the robot and the other vehicles.
  engine::Ref<engine::SceneObject> followRigBrain;
  std::array<engine::Ref<engine::SceneObject>, kFormCount> cameras;
  engine::Ref<engine::SceneObject> healthBar;
  engine::Ref<engine::FillImage> healthFill;
  engine::Ref<engine::TextLabel> pointsText;
  engine::Ref<engine::TextLabel> objectiveText;
  engine::Ref<engine::TextLabel> levelNoText;
  engine::Ref<engine::TextLabel> winKills;
  engine::Ref<engine::TextLabel> winRewardText;
  engine::Ref<engine::SceneObject> fallDetector;
  engine::Ref<engine::SceneObject> transformParticle;
  // Seconds of game time between showing the transformation effect and hiding it.
  float particleWait = 0.7f;
  engine::Ref<engine::AudioSource> source;
  engine::Asset<engine::AudioClip> typerClip;
  bool startSpawning = false;
  // The launchers HideCrossHairs switched off, kept so that ShowCrossHairs restores those and no
  // others.
  std::vector<engine::Ref<platform::WeaponLauncher>> weaponLaunchers;
  int totalEarning = 0;
  engine::Ref<engine::SceneObject> watchVideoPanel;
  engine::Ref<engine::SceneObject> watchVideoButton;
  engine::SequenceHandle typerCor;

  // --- start-up and play
  float GetAxisCustom(std::string axisName);
  void ShowObjectivePanel();
  void OnObjectiveOK();
  void StartGame();
  void AddPoints(int points) override;
  void CheckGameOver() override;
  void UpdateHealth(float amount, HealthMode healthMode) override;
  void SetModes();
  void SwitchControls(MyPlayerState state);
  void DisableControls();
  void EnableControls();
  void HideCrossHairs();
  void ShowCrossHairs();
  void EnableFallDetect();
  void DisableFallDetect() override;
  [[nodiscard]] bool isHurt() const override { return hp < maxHealth; }
  [[nodiscard]] bool spawningStarted() const override { return startSpawning; }
  [[nodiscard]] MyPlayerState form() const override { return playerState; }
  [[nodiscard]] engine::SceneObject* player() const override { return currentPlayer.get(); }
  [[nodiscard]] int levelReward() const override { return currentLevelData().levelReward; }
  [[nodiscard]] engine::TextLabel* winRewardLabel() const override { return winRewardText.get(); }
  void ShowParticle();
  void HideParticle();
  engine::Sequence Typer(std::string text, engine::Ref<engine::TextLabel> outText);

  // --- level end, pause and scene changes
  engine::Sequence LevelComplete();
  engine::Sequence LevelFail();
  void Pause();
  void Resume();
  void Restart();
  void Home();
  void NextLevel();
  // Takes the name by value: the sequence outlives the temporary string leaveFor passes in.
  engine::Sequence Loading(std::string LevelName);
  void WatchAdToDoubleScore();

  // --- form switching
  void Transformation(int no);
  // Like the other three vehicle switches, does nothing unless the player is the robot, so going
  // from one vehicle to another needs SwitchToPlayer first.
  engine::Sequence PlayerToCar();
  engine::Sequence PlayerToDragon();
  engine::Sequence PlayerToHeli();
  engine::Sequence PlayerToDinosaur();
  // Hides the vehicle only after the wait and reads its position then, so the robot appears where
  // the vehicle ended up.
  engine::Sequence SwitchToPlayer();

  // The level's entry of the table (the nearest existing one for a level outside it).
  [[nodiscard]] const LevelData& currentLevelData() const;
  [[nodiscard]] int goal() const { return currentLevelData().points; }

 protected:
  void start() override;

 private:
  void reportLevelOutsideTable();
  void showPoints();
  void die();
  void askForInterstitial();
  // Returns the address of the member itself, which lets SwitchControls tell overlays apart by
  // pointer; null for a value outside the enum.
  [[nodiscard]] engine::Ref<engine::SceneObject>* overlayOf(MyPlayerState state);
  void hideFormsAndCameras();
  void followWithMinimap(const engine::Ref<engine::SceneObject>& form);
  engine::Sequence toVehicle(MyPlayerState form);
  void backToRobotFrom(MyPlayerState left);
  void unlockNextLevel();
  void leaveFor(std::string_view sceneName);
  // Gives 0 when no table is set and -1 when the table is empty.
  [[nodiscard]] int lastLevel() const;
  // The entry played for the stored level: its own, or the nearest one the table has.
  [[nodiscard]] int playedLevel() const;
};

}  // namespace gameplay
