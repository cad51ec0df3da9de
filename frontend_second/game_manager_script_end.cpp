// The end of a mission (completion, failure, the second life) and leaving the scene.
#include <array>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/store/store.h"
#include "engine/tween/tweens.h"
#include "frontend_second/character_health.h"
#include "frontend_second/game_manager_script.h"
#include "gameplay/scene_names.h"
#include "shared/audio_script.h"
#include "shared/coins.h"
#include "shared/progress_keys.h"

namespace frontend_second {

namespace {
// 0.9 x 112 is 100.8, which loadingBarFor cuts to 100; a progress of 1.0 would give 112, so the
// label reads its number back from the bar where there is one.
constexpr float kProgressScale = 112.0f;  // the bar shows 100 at the engine's 0.9
constexpr float kCountSeconds = 2.5f;
constexpr int kRatingEvery = 3;
constexpr std::array<const char*, 2> kCelebrations = {"Dance", "BeatChest"};
}  // namespace

void GameManagerScript::Restart() {
  engine::setActive(pausePanel, false);
  isGamePaused = false;
  setListenerVolume(1.0f);
  engine::setActive(loadingPanel, true);
  world().clock().setTimeScale(1.0f);
  startSequence(WaitForRestart());
}

void GameManagerScript::Home() {
  isGamePaused = false;
  engine::setActive(loadingPanel, true);
  world().clock().setTimeScale(1.0f);
  setListenerVolume(1.0f);
  startSequence(WaitForHome());
}

// After the last level Next goes home, and the level stays the last.
void GameManagerScript::NextButton() {
  engine::setActive(loadingPanel, true);
  world().clock().setTimeScale(1.0f);
  setListenerVolume(1.0f);
  shared::clickSound(world());
  engine::PersistentStore& store = world().store();
  const int level = store.getInt(progress::Level);
  if (level >= kLastLevel) {
    startSequence(WaitForHome());
    return;
  }
  // Written before the reload starts: WaitForRestart loads the same scene again, so the stored
  // number is what moves the game on, from 4 to 5 for example.
  store.setInt(progress::Level, level + 1);
  startSequence(WaitForRestart());
}

void GameManagerScript::LevelCompleted() {
  if (mode != frontend::GameMode::MissionMode || isGamePaused || !isPlaying()) return;
  if (characterCamera) {
    if (engine::SceneObject* view = characterCamera->child(1)) view->setActive(true);
  }
  // A score of 250 and a drawn bonus of 40 give a finalScore of 290; earning keeps the 250, so
  // that the end panel can count up the three amounts separately.
  bonus = world().random().range(10, 100);
  earning = score;
  finalScore = bonus + score;
  celebrate();
  world().store().setString(progress::GameOver, "LevelComplete");
  payEarnings();
  // From here on LevelFailed returns at once, so a life lost after the win cannot turn it into a
  // failure.
  isLevelCompleted = true;
  hideControls();
  // The method is named in a string, so a rename must change both; the 2 seconds leave room for
  // the celebration.
  invoke("AnimsForLevelCompleted", engine::gameSeconds(2));
  unlockNextLevel();
}

void GameManagerScript::payEarnings() {
  // The group lives to the end of the function, so the earning and the coins are both written
  // inside it.
  const engine::PersistentStore::WriteGroup payout(world().store());
  world().store().setInt(progress::Earning, finalScore);
  totalEarning = progress::Coins(world()).add(finalScore, progress::CoinCause::LevelPayout);
}

// The garage's level screen opens the levels after the highest done.
void GameManagerScript::unlockNextLevel() {
  engine::PersistentStore& store = world().store();
  const int level = store.getInt(progress::Level);
  const engine::PersistentStore::WriteGroup unlock(store);
  const int unlocked = store.getInt(progress::UnlockedLevel);
  // Finishing level 4 with UnlockedLevel 4 and LevelsDone 3 stores 5 and 4; replaying level 2
  // after that changes neither. LevelsDone is the key LevelSelection reads to open its levels.
  if (unlocked == level) store.setInt(progress::UnlockedLevel, unlocked + 1);
  if (level > store.getInt(progress::LevelsDone)) store.setInt(progress::LevelsDone, level);
}

// One of two celebrations, drawn at random, played by the character in play.
void GameManagerScript::celebrate() {
  // Index 2 would be past the end of the array, so this relies on range leaving out its upper
  // bound; a third celebration needs the bound raised with it.
  const char* celebration = kCelebrations[static_cast<size_t>(world().random().range(0, 2))];
  engine::SceneObject* character = activeCharacter();
  if (auto* animator = character ? character->find<engine::Animator>() : nullptr) {
    animator->setTrigger(celebration);
  }
}

void GameManagerScript::hideControls() {
  engine::setActive(characterControl, false);
  engine::setActive(VehicleControl, false);
}

void GameManagerScript::AnimsForLevelCompleted() {
  engine::setActive(levelObjectivePanel, false);
  engine::setActive(currentObjective, false);
  engine::setActive(levelCompleteAnims, true);
  engine::setActive(backGroundMusic, false);
  world().log().info("Completed");
  hideControls();
  startSequence(WaitForLevelCompleted());
}

engine::Sequence GameManagerScript::WaitForLevelCompleted() {
  co_await engine::waitRealSeconds(levelCompleteTime);
  showEndPanel(levelCompletePanel);
  countUp(earningText, earning);
  countUp(bonusText, bonus);
  countUp(finalScoreText, finalScore);
  engine::PersistentStore& store = world().store();
  // Asked after levels 3, 6, 9 and so on, until the flag written below is set; from then on the
  // panel stays away.
  if (store.getInt(progress::Level) % kRatingEvery == 0 && store.getInt(progress::RateUs) == 0) {
    engine::setActive(RateUsPanel, true);
    store.setInt(progress::RateUs, 1);
  }
}

void GameManagerScript::countUp(const engine::Ref<engine::TextLabel>& label, int value) {
  if (!label) return;
  world().service<engine::Tweens>().tweenText(*label, " " + std::to_string(value), kCountSeconds,
                                              /*richText=*/true, engine::ScrambleMode::Numerals,
                                              "");
}

void GameManagerScript::LevelFailed() {
  // The first death offers the video; once RespawnCharacter has set isVideoWatched, the next one
  // goes to GameFailed. While the offer is open isLevelFailed is still false, so another call just
  // shows the same panel again.
  if (isLevelFailed || isLevelCompleted || life > 0) return;
  if (isVideoWatched) {
    GameFailed();
  } else {
    WatchVideoPanel();
  }
}

// One second life: the video is used up, and a second reward for it gives nothing.
void GameManagerScript::RespawnCharacter() {
  if (isVideoWatched) return;
  isVideoWatched = true;
  if (engine::SceneObject* character = activeCharacter()) {
    // An offset from where the character fell, not a fixed respawn point.
    character->translate(glm::vec3(5.0f, 1.6f, 0.0f));
    if (auto* health = character->find<CharacterHealth>()) health->Revive();
    LoadedCharacter = character;
  }
  engine::setActive(watchVideoPanel, false);
  world().log().info("Respawn----");
}

void GameManagerScript::WatchVideoPanel() {
  engine::setActive(watchVideoPanel, true);
}

void GameManagerScript::GameFailed() {
  // isLevelFailed is set below this check, so a call turned away during a pause leaves the mission
  // able to fail later.
  if (isGamePaused || !isPlaying()) return;
  engine::setActive(backGroundMusic, false);
  isLevelFailed = true;
  hideControls();
  startSequence(WaitForLevelFailed());
}

engine::Sequence GameManagerScript::WaitForLevelFailed() {
  co_await engine::waitRealSeconds(levelFailedTime);
  showEndPanel(levelFailedPanel);
}

void GameManagerScript::showEndPanel(const engine::Ref<engine::SceneObject>& panel) {
  askForInterstitial();
  engine::setActive(panel, true);
}

engine::Sequence GameManagerScript::WaitForRestart() {
  // Not a coroutine itself: the load begins as soon as this is called, and the sequence returned
  // just follows its progress. WaitForHome works the same way.
  return loadingBarFor(world().scenes().loadAsync(world().scenes().activeBuildIndex()));
}

engine::Sequence GameManagerScript::WaitForHome() {
  return loadingBarFor(world().scenes().loadAsync(scenes::Home));
}

// Once per frame until the load is done: the bar at the progress x 112, and the label at
// the bar's value as the bar holds it.
engine::Sequence GameManagerScript::loadingBarFor(std::shared_ptr<engine::SceneLoad> load) {
  while (!load->isDone()) {
    // A progress of 0.45 gives 50.4 and shows as 50.
    const float value = std::trunc(load->progress() * kProgressScale);
    if (loadingBar) loadingBar->setValue(value);
    const float shown = loadingBar ? loadingBar->value() : value;
    if (loadingPercentageText) {
      loadingPercentageText->text = std::to_string(static_cast<int>(shown));
    }
    co_await engine::waitFrame();
  }
}

}  // namespace frontend_second
