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
  // The menu's steps from the main menu to a level, in order: daily, play, shop, mode, levels.
  std::vector<std::string> menu;
  struct Daily {
    std::string waiting;  // shows while a reward waits
    std::string open;     // opens the panel; empty where it opens by itself
    std::string panel, claim, closeClaim, close;
  } daily;
  std::string play;  // the main menu's play button
  struct Shop {
    std::string panel, right, left, buy, next;
    // Where a purchase asks first: yes, the refusal's OK, and the OK after it; else empty.
    std::string confirm, refused, done;
    int characters = 0;
  } shop;
  std::string modePanel, missions;
  std::string levelPanel, levelButton;  // levelButton holds {} for the number
  // Above 0: the newest of this many level buttons that can be pressed is the one played;
  // else the one of the stored unlocked level.
  int newestOpenOf = 0;
  struct Level {
    std::string controller, objectiveOk, addPoints;
    // A drawn outcome ends the level by the damage taken and the check of the end where
    // damage is given, else by the operation of a win or of a loss.
    std::string checkEnd, damage, damageMode, won, lost;
    // The goal: a field of goalOf (the controller unless the road names another), where {}
    // in a step stands for the index of the level's entry, goalLevelOne that of level 1.
    std::vector<FieldStep> goal;
    std::string goalOf;
    int goalLevelOne = 1;
    int fixedGoal = 0;              // the goal where it is a number rather than a field
    std::string health, maxHealth;  // empty where the controller keeps no health
    std::string points, gameOver;
    std::string winScreen, failScreen, next, restart;
    std::string video, watch;  // the win screen's video; empty where it has none
    struct SecondLife {
      std::string offer, watch, decline;  // empty where a loss offers none
    } secondLife;
    // At model fidelity the scene's motion may be held (level_play.cpp) only where no value
    // depends on what moves: not where the level's end draws from the world's random source,
    // as the enemies do.
    bool holdMotion = false;
  } level;
  struct Keys {
    std::string coins, unlocked, level, streak, owned;
    int firstLevel = 1;  // what the level key holds on the first level
    // What the unlocked key holds while level 1 is the highest open: its count of levels done
    // where it keeps that, not the highest open.
    int firstUnlocked = 1;
  } keys;
  CoinLedger ledger;  // of every coin balance; keys.coins is the one levels pay into
  KillsRoad kills;
};

[[nodiscard]] Road readRoad(const JsonFile& file);

}  // namespace simulate
