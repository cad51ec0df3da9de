// The end of a level, pausing, and leaving the scene behind the loading bar.
#include <memory>

#include "engine/store/store.h"
#include "engine/tween/tweens.h"
#include "gameplay/game_manager.h"
#include "gameplay/scene_names.h"
#include "shared/audio_handler.h"
#include "shared/coins.h"
#include "shared/progress_keys.h"

namespace gameplay {

engine::Sequence GameManager::LevelComplete() {
  askForInterstitial();
  unlockNextLevel();
  DisableControls();
  co_await engine::waitRealSeconds(2);
  engine::setActive(winScreen, true);
  if (auto* sounds = world().instance<shared::AudioHandler>()) {
    sounds->StopSounds();
    sounds->PlayWinSound();
  }
  const int reward = currentLevelData().levelReward;
  {
    const engine::PersistentStore::WriteGroup payout(world().store());
    world().store().setInt(progress::Earning, reward);
    totalEarning = progress::Coins(world()).add(reward, progress::CoinCause::LevelPayout);
  }
  if (winRewardText) {
    world().service<engine::Tweens>().tweenText(*winRewardText, std::to_string(reward), 3.0f,
                                                /*richText=*/true, engine::ScrambleMode::Numerals,
                                                "000");
  }
  HideCrossHairs();
  co_await engine::waitFrame();
}

// Only completing the highest unlocked level unlocks one more, and never past the last.
void GameManager::unlockNextLevel() {
  engine::PersistentStore& store = world().store();
  const int unlocked = store.getInt(progress::UnlockedLevel);
  if (unlocked == store.getInt(progress::Level) && unlocked < lastLevel()) {
    store.setInt(progress::UnlockedLevel, unlocked + 1);
  }
}

engine::Sequence GameManager::LevelFail() {
  DisableControls();
  askForInterstitial();
  co_await engine::waitRealSeconds(2);
  engine::setActive(failScreen, true);
  if (auto* sounds = world().instance<shared::AudioHandler>()) {
    sounds->StopSounds();
    sounds->PlayLooseSound();
  }
  HideCrossHairs();
  co_await engine::waitFrame();
}

void GameManager::Pause() {
  if (gameOver) return;
  askForInterstitial();
  world().clock().setTimeScale(0.0f);
  DisableControls();
  if (auto* sounds = world().instance<shared::AudioHandler>()) sounds->StopSounds();
  engine::setActive(pauseScreen, true);
  HideCrossHairs();
}

void GameManager::Resume() {
  world().clock().setTimeScale(1.0f);
  EnableControls();
  engine::setActive(pauseScreen, false);
  if (auto* sounds = world().instance<shared::AudioHandler>()) {
    sounds->NormalClick();
    sounds->ResumeSounds();
  }
  ShowCrossHairs();
}

void GameManager::Restart() {
  leaveFor(scenes::Gameplay);
}

void GameManager::Home() {
  leaveFor(scenes::Menu);
}

// From the level played: a stored level outside the table goes on from the nearest entry.
void GameManager::NextLevel() {
  if (playedLevel() < lastLevel()) world().store().setInt(progress::Level, playedLevel() + 1);
  Restart();
}

void GameManager::leaveFor(std::string_view sceneName) {
  startSequence(Loading(std::string(sceneName)));
  if (auto* sounds = world().instance<shared::AudioHandler>()) sounds->NormalClick();
}

// 100 steps from 0 % to 99 %, one per real-time wait whatever the load's own progress, so
// that it runs during a pause too. The percentage is the single-precision product truncated,
// so a few steps show the figure below their own (52 % at step 53).
engine::Sequence GameManager::Loading(std::string LevelName) {
  if (loadingFiller) loadingFiller->setFill(0.0f);
  engine::setActive(loadingCanvas, true);
  asyncLevelLoad = world().scenes().loadAsync(LevelName);
  asyncLevelLoad->setAllowActivation(false);
  for (float i = 0.0f; i < 100.0f; i += 1.0f) {
    const float fill = i / 100.0f;
    if (loadingFiller) loadingFiller->setFill(fill);
    const float percent = fill * 100.0f;
    if (percentText) percentText->text = std::to_string(static_cast<int>(percent)) + " %";
    if (percent >= 99.0f) asyncLevelLoad->setAllowActivation(true);
    co_await engine::waitRealSeconds(0.005);
  }
  const std::shared_ptr<engine::SceneLoad> load = asyncLevelLoad;
  co_await engine::waitUntil([load] { return load->isDone(); });
}

void GameManager::WatchAdToDoubleScore() {
  engine::setActive(watchVideoButton, false);
  engine::setActive(watchVideoPanel, true);
}

int GameManager::lastLevel() const {
  return levelData ? levelData->lastLevel() : 0;
}

}  // namespace gameplay
