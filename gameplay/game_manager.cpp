/*
 * Brings a gameplay scene from loading into play and describes the manager to reflection. start()
 * routes axis reads through the manager, takes mode and level from the store and has the objective
 * typed out; OnObjectiveOK() then ends the typing and begins play through StartGame(). Table
 * lookups go through playedLevel(), which keeps the index in range, while currentLevel stays as
 * stored. Other code reaches the same instance through two interfaces, handed out by
 * playController() and levelPayout().
 */
#include "gameplay/game_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "ads/ads_plugin_script.h"
#include "engine/store/store.h"
#include "engine/tween/reveal_text.h"
#include "platform/rig/axis_provider.h"
#include "shared/audio_handler.h"
#include "shared/progress_keys.h"

namespace gameplay {

// Hands out the manager as a PlayController, so callers need not know GameManager; the result can
// be null, as for other instance lookups.
PlayController* playController(engine::World& world) {
  return world.instance<GameManager>();
}

LevelPayout* levelPayout(engine::World& world) {
  return world.instance<GameManager>();
}

void GameManager::reflect(engine::Reflect<GameManager>& r) {
  r.singleton(engine::SingletonRule::KeepFirst)
      .field("playerState", &GameManager::playerState)
      .field("currentPlayer", &GameManager::currentPlayer)
      .field("miniMap", &GameManager::miniMap)
      .requiredField("levelData", &GameManager::levelData)
      .field("currentPoints", &GameManager::currentPoints)
      .field("hp", &GameManager::hp)
      .field("maxHealth", &GameManager::maxHealth)
      .field("explosionParticle", &GameManager::explosionParticle)
      .field("currentLevel", &GameManager::currentLevel)
      .field("currentMode", &GameManager::currentMode)
      .field("gameOver", &GameManager::gameOver)
      .requiredField("players", &GameManager::players)
      .field("generalCanvas", &GameManager::generalCanvas)
      .requiredField("robotCanvas", &GameManager::robotCanvas)
      .requiredField("carCanvas", &GameManager::carCanvas)
      .requiredField("dragonCanvas", &GameManager::dragonCanvas)
      .requiredField("heliCanvas", &GameManager::heliCanvas)
      .requiredField("dinosaurCanvas", &GameManager::dinosaurCanvas)
      .requiredField("loadingCanvas", &GameManager::loadingCanvas)
      .requiredField("objectivePanel", &GameManager::objectivePanel)
      .requiredField("pauseScreen", &GameManager::pauseScreen)
      .requiredField("winScreen", &GameManager::winScreen)
      .requiredField("failScreen", &GameManager::failScreen)
      .field("loadingFiller", &GameManager::loadingFiller)
      .field("percentText", &GameManager::percentText)
      .field("followRigBrain", &GameManager::followRigBrain)
      .requiredField("cameras", &GameManager::cameras)
      .field("healthBar", &GameManager::healthBar)
      .field("healthFill", &GameManager::healthFill)
      .field("pointsText", &GameManager::pointsText)
      .field("objectiveText", &GameManager::objectiveText)
      .field("levelNoText", &GameManager::levelNoText)
      .field("winKills", &GameManager::winKills)
      .field("winRewardText", &GameManager::winRewardText)
      .field("fallDetector", &GameManager::fallDetector)
      .field("transformParticle", &GameManager::transformParticle)
      .field("particleWait", &GameManager::particleWait)
      .field("source", &GameManager::source)
      .field("typerClip", &GameManager::typerClip)
      .field("startSpawning", &GameManager::startSpawning)
      .field("weaponLaunchers", &GameManager::weaponLaunchers)
      .field("totalEarning", &GameManager::totalEarning)
      .field("watchVideoPanel", &GameManager::watchVideoPanel)
      .field("watchVideoButton", &GameManager::watchVideoButton)
      // start-up and play
      .op("GetAxisCustom", &GameManager::GetAxisCustom)
      .op("ShowObjectivePanel", &GameManager::ShowObjectivePanel)
      .op("OnObjectiveOK", &GameManager::OnObjectiveOK)
      .op("StartGame", &GameManager::StartGame)
      .op("AddPoints", &GameManager::AddPoints)
      .op("CheckGameOver", &GameManager::CheckGameOver)
      .op("UpdateHealth", &GameManager::UpdateHealth)
      .op("SetModes", &GameManager::SetModes)
      .op("SwitchControls", &GameManager::SwitchControls)
      .op("DisableControls", &GameManager::DisableControls)
      .op("EnableControls", &GameManager::EnableControls)
      .op("HideCrossHairs", &GameManager::HideCrossHairs)
      .op("ShowCrossHairs", &GameManager::ShowCrossHairs)
      .op("EnableFallDetect", &GameManager::EnableFallDetect)
      .op("DisableFallDetect", &GameManager::DisableFallDetect)
      .op("ShowParticle", &GameManager::ShowParticle)
      .op("HideParticle", &GameManager::HideParticle)
      // level end, pause and scene changes
      .op("Pause", &GameManager::Pause)
      .op("Resume", &GameManager::Resume)
      .op("Restart", &GameManager::Restart)
      .op("Home", &GameManager::Home)
      .op("NextLevel", &GameManager::NextLevel)
      .op("WatchAdToDoubleScore", &GameManager::WatchAdToDoubleScore)
      // form switching
      .op("Transformation", &GameManager::Transformation);
}

// --- start-up

void GameManager::start() {
  // The provider is handed to the world and may be called after this manager is gone. It therefore
  // holds a Ref that it tests on each call, not a bare this, and falls back to the plain input
  // axis.
  engine::Ref<GameManager> self(this);
  platform::setAxisProvider(world(), [self, &input = world().input()](std::string_view axis) {
    return self ? self->GetAxisCustom(std::string(axis)) : input.axis(axis);
  });
  // Typer() waits in game seconds, so the scale has to be back at 1 before the objective starts
  // typing.
  world().clock().setTimeScale(1.0f);
  currentMode = world().store().getInt(progress::Mode, 0);
  currentLevel = world().store().getInt(progress::Level, 0);
  // Has to follow the read of the stored level, which it compares with the table.
  reportLevelOutsideTable();
  if (levelNoText) levelNoText->text = "LEVEL : " + std::to_string(currentLevel);
  if (currentMode == 0) AddPoints(0);
  ShowObjectivePanel();
  showPoints();
}

float GameManager::GetAxisCustom(std::string axisName) {
  // Reads the input directly: the axis provider set in start() calls this method, so asking the
  // provider here would recurse.
  return world().input().axis(axisName);
}

const LevelData& GameManager::currentLevelData() const {
  // Static, because the function returns a reference that must outlive the call.
  static const LevelData kNoLevel;  // a table without entries has nothing to play
  if (!levelData || levelData->levelsPointBase.empty()) return kNoLevel;
  // The empty table was turned away above, so the clamped level is a usable index.
  return levelData->levelsPointBase[static_cast<size_t>(playedLevel())];
}

int GameManager::playedLevel() const {
  // Clamps without touching currentLevel: if lastLevel() is 9, a stored 12 plays 9 and a stored -1
  // plays 0, while the level label still shows the stored number. The inner max keeps the upper
  // bound from dropping below 0, which std::clamp does not allow.
  return std::clamp(currentLevel, 0, std::max(lastLevel(), 0));
}

// A stored level the table does not cover is a content error: the table must serve every
// level the selection can store. The nearest entry is played meanwhile.
void GameManager::reportLevelOutsideTable() {
  if (!levelData) return;
  const int size = static_cast<int>(levelData->levelsPointBase.size());
  if (currentLevel >= 0 && currentLevel < size) return;
  // Reported apart, since an empty table has no range of levels to name and no nearest entry to
  // play.
  if (size == 0) {
    world().log().error(
        fmt::format("content/assets: level table \"{}\" has no entries", levelData.name()));
    return;
  }
  world().log().error(fmt::format(
      "content/assets: level table \"{}\" has {} entries (levels 0 to {}); stored \"Level\" {} "
      "is outside it, playing level {}",
      levelData.name(), size, size - 1, currentLevel, playedLevel()));
}

void GameManager::showPoints() {
  if (pointsText) pointsText->text = fmt::format("{} / {}", currentPoints, goal());
}

// --- the objective

void GameManager::ShowObjectivePanel() {
  engine::setActive(objectivePanel, true);
  // The handle is kept so that OnObjectiveOK() can stop the typing before the text is complete.
  typerCor = startSequence(Typer(currentLevelData().objectiveText, objectiveText));
}

// One letter (UTF-8 character) at a time; a rich-text tag comes whole with its letter.
engine::Sequence GameManager::Typer(std::string text, engine::Ref<engine::TextLabel> outText) {
  // Cleared before the checks below, so an empty objective leaves a blank label instead of the
  // previous text.
  if (outText) outText->text.clear();
  if (text.empty() || !outText) co_return;
  // The text was taken by value and lives in the coroutine's frame with letters, so both last
  // across the waits whatever becomes of the caller's string.
  const engine::RevealText letters(text, outText->richText);
  // Counts from 1 through length(), so the first letter appears without a wait and the last pass
  // shows the whole text. Forty letters make forty waits of 0.05, about two game seconds.
  for (size_t typed = 1; typed <= letters.length(); ++typed) {
    // The label may have been destroyed during the wait, so it is tested again on each pass.
    if (!outText) co_return;
    outText->text = letters.head(typed);
    if (source && typerClip) source->PlayOneShot(typerClip);
    co_await engine::waitGameSeconds(0.05);
  }
}

void GameManager::OnObjectiveOK() {
  engine::setActive(objectivePanel, false);
  StartGame();
  if (auto* sounds = world().instance<shared::AudioHandler>()) {
    sounds->ProgressionClick();
    sounds->PlayBgm();
  }
  // Raised after StartGame(), so whatever reads the flag finds currentPlayer already set.
  startSpawning = true;
  askForInterstitial();
  // Without this an objective accepted early would go on typing into the hidden panel and playing
  // its clip for each letter.
  stopSequence(typerCor);
}

// Play begins on foot with entry 0 of both cameras and players, so each list needs at least one
// entry.
void GameManager::StartGame() {
  if (healthFill) healthFill->setFill(1.0f);
  playerState = MyPlayerState::Walk;
  SwitchControls(MyPlayerState::Walk);
  engine::setActive(cameras[0], true);
  engine::setActive(followRigBrain, true);
  engine::setActive(players[0], true);
  SwitchControls(playerState);
  currentPlayer = players[0];
  // Uses the currentPlayer set just above, and gives the map its target before the map's object is
  // made active.
  followWithMinimap(currentPlayer);
  if (miniMap) miniMap->sceneObject().setActive(true);
}

// An absent ad service has already said so on the log; the request is skipped.
void GameManager::askForInterstitial() {
  if (auto* service = ads::AdsPluginScript::Instance(world())) service->ShowInterstitial();
}

void GameManager::followWithMinimap(const engine::Ref<engine::SceneObject>& form) {
  if (miniMap) miniMap->setTarget(form.get());
}

}  // namespace gameplay
