#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "simulate/coin_ledger.h"
#include "simulate/driver.h"
#include "simulate/kill_count.h"

namespace simulate {

class JsonFile;

// Where the game's screens keep what a player taps and what the harness reads, for one build:
// content knowledge, kept beside the content (content/simulate/road.json) rather than in code.
struct Road {
  std::string build;
  std::map<std::string, std::variant<int64_t, bool>> remote;  // the deployed remote config
  std::string consent;                                        // accept on the consent dialog
  std::string menuScene, playScene;
  struct Daily {
    std::string panel, claim, closeClaim, close;
  } daily;
  std::string play;  // the main menu's play button
  struct Shop {
    std::string panel, right, left, buy, next;
    int characters = 0;
  } shop;
  std::string modePanel, missions;
  std::string levelPanel, levelButton;  // levelButton holds {} for the number
  struct Level {
    std::string controller, objectiveOk, addPoints, checkEnd, damage, damageMode;
    std::vector<FieldStep> goal;  // {} in a step stands for the level number
    std::string health, maxHealth, points, gameOver;
    std::string winScreen, failScreen, next, restart, video, watch;
  } level;
  struct Keys {
    std::string coins, unlocked, level, streak, owned;
  } keys;
  CoinLedger ledger;  // of every coin balance; keys.coins is the one levels pay into
  KillsRoad kills;
};

[[nodiscard]] Road readRoad(const JsonFile& file);

}  // namespace simulate
