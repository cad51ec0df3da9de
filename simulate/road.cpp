#include "simulate/road.h"

#include "simulate/json_file.h"

namespace simulate {

namespace {

std::vector<FieldStep> fieldSteps(const JsonFile& file, const std::string& pointer) {
  std::vector<FieldStep> steps;
  for (const nlohmann::json& step : file.at(pointer)) {
    if (step.is_number_unsigned()) {
      steps.emplace_back(step.get<size_t>());
    } else if (step.is_string()) {
      steps.emplace_back(step.get<std::string>());
    } else {
      file.fail(pointer, "holds a step that is neither a name nor an index");
    }
  }
  return steps;
}

void readRemote(const JsonFile& file, Road& road) {
  for (const auto& [key, value] : file.at("/remote").items()) {
    if (value.is_boolean()) {
      road.remote[key] = value.get<bool>();
    } else if (value.is_number_integer()) {
      road.remote[key] = value.get<int64_t>();
    } else {
      file.fail("/remote/" + key, "must be a whole number or true/false");
    }
  }
}

void readLevel(const JsonFile& f, Road::Level& l) {
  l.controller = f.text("/level/controller");
  l.objectiveOk = f.text("/level/objectiveOk");
  l.addPoints = f.text("/level/addPoints");
  l.checkEnd = f.text("/level/checkEnd");
  l.damage = f.text("/level/damage");
  l.damageMode = f.text("/level/damageMode");
  l.goal = fieldSteps(f, "/level/goal");
  l.health = f.text("/level/health");
  l.maxHealth = f.text("/level/maxHealth");
  l.points = f.text("/level/points");
  l.gameOver = f.text("/level/gameOver");
  l.winScreen = f.text("/level/winScreen");
  l.failScreen = f.text("/level/failScreen");
  l.next = f.text("/level/next");
  l.restart = f.text("/level/restart");
  l.video = f.text("/level/video");
  l.watch = f.text("/level/watch");
}

}  // namespace

Road readRoad(const JsonFile& f) {
  Road road;
  road.build = f.text("/build");
  readRemote(f, road);
  road.consent = f.text("/consent");
  road.menuScene = f.text("/menuScene");
  road.playScene = f.text("/playScene");
  road.daily = {f.text("/daily/panel"), f.text("/daily/claim"), f.text("/daily/closeClaim"),
                f.text("/daily/close")};
  road.play = f.text("/play");
  road.shop = {f.text("/shop/panel"), f.text("/shop/right"),
               f.text("/shop/left"),  f.text("/shop/buy"),
               f.text("/shop/next"),  static_cast<int>(f.number("/shop/characters"))};
  road.modePanel = f.text("/mode/panel");
  road.missions = f.text("/mode/missions");
  road.levelPanel = f.text("/levels/panel");
  road.levelButton = f.text("/levels/button");
  readLevel(f, road.level);
  road.keys = {f.text("/keys/coins"), f.text("/keys/unlocked"), f.text("/keys/level"),
               f.text("/keys/streak"), f.text("/keys/owned")};
  road.ledger = readCoinLedger(f);
  road.kills = readKillsRoad(f);
  return road;
}

}  // namespace simulate
