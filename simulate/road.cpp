/*
 * Turns the road's JSON file into a Road, the description of screens, fields and store keys that
 * drives the simulated taps. readRoad fills the plain texts itself and hands each larger section
 * to a helper. Values are checked while they are read, so a mistake is reported with its JSON
 * pointer before a world is started. Keys that a build may lack come back as empty strings or keep
 * the defaults of Road.
 */
#include "simulate/road.h"

#include <algorithm>
#include <array>

#include "simulate/json_file.h"

namespace simulate {

namespace {

// Used for membership only; the order of the steps is the one in the file.
constexpr std::array<const char*, 5> kMenuSteps = {"daily", "play", "shop", "mode", "levels"};

std::string optionalText(const JsonFile& f, const std::string& pointer) {
  return f.has(pointer) ? f.text(pointer) : "";
}

std::vector<FieldStep> fieldSteps(const JsonFile& file, const std::string& pointer) {
  std::vector<FieldStep> steps;
  for (const nlohmann::json& step : file.at(pointer)) {
    // Only whole numbers from 0 up count as an index, so -1 and 1.5 are refused. The list "a", 2
    // becomes a step by name and then a step by index.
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

// The JSON type picks the variant's alternative: true is kept as a bool and 1 as an int64_t, so
// the file must write each value in the type its key is meant to have.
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

std::vector<std::string> readMenu(const JsonFile& f) {
  std::vector<std::string> menu;
  const size_t steps = f.at("/menu").size();
  for (size_t i = 0; i < steps; ++i) {
    // Each entry gets a pointer of its own, such as /menu/2, so that an error names the entry and
    // not the whole list.
    const std::string pointer = "/menu/" + std::to_string(i);
    menu.push_back(f.text(pointer));
    if (std::find(kMenuSteps.begin(), kMenuSteps.end(), menu.back()) == kMenuSteps.end())
      f.fail(pointer, "is no step of the menu (daily, play, shop, mode, levels)");
  }
  if (std::find(menu.begin(), menu.end(), "levels") == menu.end())
    f.fail("/menu", "never reaches the levels");
  return menu;
}

// The goal comes in three shapes: a number is the goal itself, an object names what holds the
// field, and a bare list of steps is a field of the controller. A number leaves goal empty, and
// the other two leave fixedGoal at 0.
void readGoal(const JsonFile& f, Road::Level& l) {
  if (f.at("/level/goal").is_number()) {
    l.fixedGoal = static_cast<int>(f.number("/level/goal"));
    // Checked after the cast, which cuts off fractions: 0.5 becomes 0 and is refused.
    if (l.fixedGoal < 1) f.fail("/level/goal", "must be at least 1");
  } else if (f.at("/level/goal").is_object()) {
    l.goalOf = f.text("/level/goal/of");
    l.goal = fieldSteps(f, "/level/goal/steps");
    l.goalLevelOne = static_cast<int>(f.number("/level/goal/levelOne"));
    // 0 is allowed here, for a list whose first entry belongs to level 1.
    if (l.goalLevelOne < 0) f.fail("/level/goal/levelOne", "must be 0 or more");
  } else {
    // Needs l.controller, so readLevel must set it before calling readGoal.
    l.goalOf = l.controller;
    l.goal = fieldSteps(f, "/level/goal");
  }
}

void readLevelEnd(const JsonFile& f, Road::Level& l) {
  l.damage = optionalText(f, "/level/damage");
  // Damage decides which way a level is ended: with it the mode and the end check are read,
  // without it the operations for a win and a loss. The other pair stays empty.
  if (!l.damage.empty()) {
    l.damageMode = f.text("/level/damageMode");
    l.checkEnd = f.text("/level/checkEnd");
  } else {
    l.won = f.text("/level/won");
    l.lost = f.text("/level/lost");
  }
  // Filled by position, as are Daily and Keys below. All the members are strings, so the compiler
  // would not notice two of them swapped.
  l.secondLife = {optionalText(f, "/level/secondLife/offer"),
                  optionalText(f, "/level/secondLife/watch"),
                  optionalText(f, "/level/secondLife/decline")};
}

void readLevel(const JsonFile& f, Road::Level& l) {
  l.controller = f.text("/level/controller");
  l.objectiveOk = f.text("/level/objectiveOk");
  l.addPoints = f.text("/level/addPoints");
  readLevelEnd(f, l);
  readGoal(f, l);
  l.health = optionalText(f, "/level/health");
  // The maximum is read only where there is a health field to go with it; video and watch are
  // paired the same way.
  if (!l.health.empty()) l.maxHealth = f.text("/level/maxHealth");
  l.points = f.text("/level/points");
  l.gameOver = f.text("/level/gameOver");
  l.winScreen = f.text("/level/winScreen");
  l.failScreen = f.text("/level/failScreen");
  l.next = f.text("/level/next");
  l.restart = f.text("/level/restart");
  l.video = optionalText(f, "/level/video");
  if (!l.video.empty()) l.watch = f.text("/level/watch");
}

void readShop(const JsonFile& f, Road::Shop& s) {
  s.panel = f.text("/shop/panel");
  s.right = f.text("/shop/right");
  s.left = f.text("/shop/left");
  s.buy = f.text("/shop/buy");
  s.next = f.text("/shop/next");
  // These three stay empty in a build whose shop does not ask before a purchase.
  s.confirm = optionalText(f, "/shop/confirm");
  s.refused = optionalText(f, "/shop/refused");
  s.done = optionalText(f, "/shop/done");
  s.characters = static_cast<int>(f.number("/shop/characters"));
}

Road::Keys readKeys(const JsonFile& f) {
  Road::Keys k{f.text("/keys/coins"), f.text("/keys/unlocked"), f.text("/keys/level"),
               f.text("/keys/streak"), f.text("/keys/owned")};
  if (f.has("/keys/firstLevel")) k.firstLevel = static_cast<int>(f.number("/keys/firstLevel"));
  // Falls back to firstLevel, so it has to come after it. With neither key both are 1; with only
  // firstLevel at 0 both are 0.
  k.firstUnlocked = f.has("/keys/firstUnlocked") ? static_cast<int>(f.number("/keys/firstUnlocked"))
                                                 : k.firstLevel;
  return k;
}

bool holdMotion(const JsonFile& f) {
  const nlohmann::json& held = f.at("/level/holdMotion");
  if (!held.is_boolean()) f.fail("/level/holdMotion", "must be true or false");
  return held.get<bool>();
}

}  // namespace

Road readRoad(const JsonFile& f) {
  Road road;
  road.build = f.text("/build");
  readRemote(f, road);
  road.consent = f.text("/consent");
  road.menuScene = f.text("/menuScene");
  road.playScene = f.text("/playScene");
  road.menu = readMenu(f);
  // The panel's opener is optional, since the panel may open by itself; the order must follow the
  // members of Road::Daily.
  road.daily = {f.text("/daily/waiting"), optionalText(f, "/daily/open"), f.text("/daily/panel"),
                f.text("/daily/claim"),   f.text("/daily/closeClaim"),    f.text("/daily/close")};
  road.play = f.text("/play");
  readShop(f, road.shop);
  road.modePanel = f.text("/mode/panel");
  road.missions = f.text("/mode/missions");
  road.levelPanel = f.text("/levels/panel");
  road.levelButton = f.text("/levels/button");
  // Without the key it stays 0, and the level played is then the stored unlocked one.
  if (f.has("/levels/newestOpenOf"))
    road.newestOpenOf = static_cast<int>(f.number("/levels/newestOpenOf"));
  readLevel(f, road.level);
  // The key is looked for first, so a file without it gives false and only a value that is present
  // has its type checked.
  road.level.holdMotion = f.has("/level/holdMotion") && holdMotion(f);
  road.keys = readKeys(f);
  road.ledger = readCoinLedger(f);
  road.kills = readKillsRoad(f);
  return road;
}

}  // namespace simulate
